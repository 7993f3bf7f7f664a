// The code panel: dark, monospace, no colouring and no line numbers; chosen lines highlighted.
#include "app_theme.h"
#include "render/block_box.h"
#include "render/md_text.h"
#include "render/static_drawings.h"

#include <QHBoxLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace corvessa::drawings {

namespace {

const QColor kPanel(0x16, 0x18, 0x1D);
const QColor kCodeInk(0xE8, 0xEC, 0xF2);
const QColor kCaption(0x9A, 0xA6, 0xB8);
// The highlight colour has an alpha channel, so the band blends with the dark panel instead of
// covering it, and the light code ink stays readable on top.
const QColor kHighlight(0xFF, 0xD1, 0x66, 0x33);

// One document block per code line, so a highlighted line is shaded across the whole width.
class CodeLines : public TextView {
public:
    // Line numbers in highlighted are 1-based: fill tests i + 1, so highlighted {2} shades the
    // second line.
    CodeLines(QStringList lines, QSet<int> highlighted, QWidget* parent)
        : TextView(style(), parent), m_lines(std::move(lines)), m_highlighted(std::move(highlighted)) {
        setObjectName(QStringLiteral("CodeLines"));
        rebuild();
    }

    static MdStyle style() {
        MdStyle s;
        s.size = 13;
        s.lineHeight = 1.5;
        s.color = kCodeInk;
        return s;
    }

protected:
    // The first line takes over the block the cursor already sits in by setting its format. Each
    // later line opens a new block, so n lines give exactly n blocks, each with the monospace
    // format and, when chosen, the highlight background.
    void fill(QTextCursor& cursor, const QTextCharFormat& base) override {
        QTextCharFormat mono = base;
        mono.setFontFamilies({AppTheme::monoFamily()});
        mono.setFontStyleHint(QFont::Monospace);
        for (int i = 0; i < m_lines.size(); ++i) {
            QTextBlockFormat block = baseBlockFormat();
            if (m_highlighted.contains(i + 1)) block.setBackground(kHighlight);
            if (i == 0) cursor.setBlockFormat(block);
            else cursor.insertBlock(block, mono);
            const QString& line = m_lines.at(i);
            // An empty line is written as a single space, so its block still carries a character
            // in the monospace format.
            cursor.insertText(line.isEmpty() ? QStringLiteral(" ") : line, mono);
        }
    }

private:
    QStringList m_lines;
    QSet<int> m_highlighted;
};

} // namespace

QWidget* code(const BlockFields& f, const BlockColors&, QWidget* parent) {
    const QString source = f.str("code");
    // Code that is empty or only whitespace yields no widget at all, so nothing is drawn for the
    // block.
    if (source.trimmed().isEmpty()) return nullptr;
    const QString filename = f.str("filename");
    const QString language = f.str("language");
    const QSet<int> highlighted = highlightLines(f.block());

    BoxLook look;
    look.fill = kPanel;
    look.radius = Radii::button;
    look.padding = QMargins(16, 14, 16, 14);
    auto* box = new BlockBox(look, parent);
    box->setObjectName(QStringLiteral("CodePanel"));
    box->column()->setSpacing(10);

    // The header row exists only when a filename or a language is given. With both, the filename
    // takes the stretch and the upper-cased language sits at the right. With only a language, it
    // fills the row and keeps its case as written.
    if (!filename.isEmpty() || !language.isEmpty()) {
        auto* header = new QHBoxLayout;
        header->setSpacing(12);
        MdStyle nameStyle;
        nameStyle.size = 12.5;
        nameStyle.weight = QFont::DemiBold;
        nameStyle.color = withAlpha(kCodeInk, 0.75);
        MdStyle langStyle = nameStyle;
        langStyle.color = kCaption;
        langStyle.letterSpacing = 0.6;
        if (!filename.isEmpty()) {
            header->addWidget(new PlainText(filename, nameStyle, box), 1);
            if (!language.isEmpty()) {
                auto* lang = new PlainText(language.toUpper(), langStyle, box);
                lang->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
                header->addWidget(lang, 0, Qt::AlignRight | Qt::AlignTop);
            }
        } else {
            header->addWidget(new PlainText(language, langStyle, box), 1);
        }
        box->column()->addLayout(header);
    }

    QString text = source;
    // Carriage-return pairs become plain newlines before the split, so no line keeps a trailing
    // carriage return. A source ending in a newline still yields one last, empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->column()->addWidget(new CodeLines(text.split(QLatin1Char('\n')), highlighted, box));

    const QString caption = f.str("caption");
    if (!caption.isEmpty()) {
        MdStyle captionStyle;
        captionStyle.size = 12.5;
        captionStyle.color = kCaption;
        box->column()->addWidget(new PlainText(caption, captionStyle, box));
    }
    return box;
}

} // namespace corvessa::drawings
