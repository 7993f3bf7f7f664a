// Visual explanation: scenes of glyphs, numbers, shapes and small pictures with a narration.
#include "app_theme.h"
#include "lesson/visual_fields.h"
#include "render/block_box.h"
#include "render/md_text.h"
#include "render/static_drawings.h"
#include "render/visual_items_view.h"

#include <QVBoxLayout>

namespace corvessa::drawings {

namespace {

// What a screen reader says for the items: their contents in order.
void spoken(const std::vector<VisualItem>& items, QStringList* out) {
    // Groups are read recursively, so nested items come out in display order. A shape item adds
    // only its count: count 5 adds "5". Text-like items with empty content add nothing.
    for (const VisualItem& item : items) {
        if (item.kind == QLatin1String("group"))
            spoken(item.items, out);
        else if (item.kind == QLatin1String("shape"))
            *out << QString::number(item.count);
        else if (!item.content.isEmpty())
            *out << item.content;
    }
}

} // namespace

// Builds one rounded panel in the area's light colour. It holds an optional title, then one stack
// per scene: caption, narration and a white box that holds the painted items.
QWidget* visualExplanation(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    VisualExplanationData data = readVisualExplanation(f.block());
    BoxLook look;
    look.fill = c.light;
    look.radius = 16;
    look.padding = QMargins(18, 16, 18, 18);
    auto* panel = new BlockBox(look, parent);
    panel->setObjectName(QStringLiteral("VisualExplanationBlock"));
    QVBoxLayout* col = panel->column();
    col->setSpacing(16);
    if (!data.title.isEmpty()) {
        MdStyle title = MdStyle::body(18);
        title.weight = QFont::Black;
        title.color = c.main;
        title.lineHeight = 1.3;
        col->addWidget(new PlainText(data.title, title, panel));
    }
    // The scene is taken by non-const reference because its items are moved into the view further
    // down.
    for (VisualScene& scene : data.scenes) {
        QVBoxLayout* v = nullptr;
        QWidget* sceneBox = stack(panel, &v, {}, 8);
        if (!scene.caption.isEmpty()) {
            MdStyle caption = MdStyle::body(16);
            caption.weight = QFont::Bold;
            caption.lineHeight = 1.4;
            v->addWidget(new PlainText(scene.caption, caption, sceneBox));
        }
        if (!scene.narration.isEmpty()) v->addWidget(new MdText(scene.narration, MdStyle::body(16).withLineHeight(1.55), sceneBox));
        BoxLook white;
        white.fill = Palette::white;
        white.radius = 12;
        white.padding = QMargins(14, 14, 14, 14);
        auto* itemsBox = new BlockBox(white, sceneBox);
        QStringList said;
        // The spoken text has to be collected before the next line moves scene.items into the
        // view.
        spoken(scene.items, &said);
        auto* items = new VisualItemsView(std::move(scene.items), c.main, itemsBox);
        // A scene without a caption gets the fixed name "Escena". The description is the spoken
        // contents joined by spaces; items "3", "+" and "2" read as "3 + 2".
        items->setAccessibleName(scene.caption.isEmpty() ? QStringLiteral("Escena") : scene.caption);
        items->setAccessibleDescription(said.join(QLatin1Char(' ')));
        itemsBox->column()->addWidget(items);
        v->addWidget(itemsBox);
        col->addWidget(sceneBox);
    }
    return panel;
}

} // namespace corvessa::drawings
