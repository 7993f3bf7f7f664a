// Visual blocks, figures and graphs whose drawings live in their own units: until a drawing is
// wired in, the block shows what it is and its title, so the lesson still reads in order.
#include "app_theme.h"
#include "render/block_box.h"
#include "lesson/lesson_document.h"
#include "render/md_text.h"
#include "render/static_drawings.h"
#include "ui/icon.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace corvessa::drawings {

namespace {

// Maps a block type string to the label shown in capitals and to the icon name.
struct Kind {
    const char* type;
    const char* label;
    const char* icon;
};

// Two types can share a label and an icon, as image and figure do.
constexpr Kind kKinds[] = {
    {"chart", "Gráfico", "bar_chart"},
    {"timeline", "Línea de tiempo", "timeline"},
    {"mindmap", "Mapa mental", "account_tree"},
    {"formula", "Fórmula", "functions"},
    {"visual_explanation", "Explicación visual", "slideshow"},
    {"source_compare", "Comparación de fuentes", "compare"},
    {"image", "Ilustración", "image"},
    {"figure", "Ilustración", "image"},
    {"graph", "Gráfica de funciones", "show_chart"},
};

} // namespace

QWidget* pendingVisual(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    const QString type = blockType(f.block());
    // Unknown types keep this generic label and the image icon.
    Kind kind{"", "Contenido visual", "image"};
    for (const Kind& k : kKinds)
        if (type == QLatin1String(k.type)) kind = k;
    // The shown title falls back from title to caption to alt; when all three are empty, only the
    // label appears.
    QString title = f.str("title");
    if (title.isEmpty()) title = f.str("caption");
    if (title.isEmpty()) title = f.str("alt");

    BoxLook look;
    look.fill = Palette::white;
    // The border is the block's main colour at low opacity, and the icon takes the same colour a
    // little stronger.
    look.border = withAlpha(c.main, 0.22);
    look.borderWidth = 1;
    look.radius = Radii::card;
    auto* box = new BlockBox(look, parent);
    box->setObjectName(QStringLiteral("PendingVisual"));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new IconView(QString::fromLatin1(kind.icon), 24, withAlpha(c.main, 0.7), false, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    MdStyle labelStyle;
    labelStyle.size = 12;
    labelStyle.weight = QFont::Black;
    labelStyle.letterSpacing = 0.8;
    labelStyle.color = c.main;
    // The label is PlainText and takes no markup, while the title goes through MdText.
    texts->addWidget(new PlainText(QString::fromUtf8(kind.label).toUpper(), labelStyle, box));
    if (!title.isEmpty()) {
        MdStyle titleStyle = MdStyle::body(16);
        titleStyle.weight = QFont::Bold;
        titleStyle.lineHeight = 1.4;
        texts->addWidget(new MdText(title, titleStyle, box));
    }
    row->addLayout(texts, 1);
    box->column()->addLayout(row);
    return box;
}

} // namespace corvessa::drawings
