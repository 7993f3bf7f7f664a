// Laying out text with one very long unbroken word, as a hostile or careless title would be:
//  - a lesson title of 100,000 characters in one word, as the reader's header draws it;
//  - the same word laid out without the break opportunities the markup adds (how every such text
//    was laid out before), once, and the ratio of the two.
#include "benchkit.h"

#include "app_theme.h"
#include "lesson/markdown.h"
#include "render/md_text.h"

#include <QApplication>
#include <QTextDocument>
#include <QTextOption>

namespace {

using namespace corvessa;

MdStyle titleStyle() {
    MdStyle style;
    style.size = 34;
    style.weight = QFont::Black;
    style.lineHeight = 1.18;
    style.letterSpacing = -0.6;
    return style;
}

// A widget laid out at the reader's column width.
double layoutMs(const QString& text) {
    return benchkit::medianMs(3, [&] {
        MdText title(text, titleStyle());
        (void)title.heightForWidth(720);
    });
}

// The same text through a plain document, without the added breaks.
double unbrokenMs(const QString& text) {
    return benchkit::medianMs(1, [&] {
        QTextDocument doc;
        doc.setDefaultFont(TextStyles::font(34, QFont::Black));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        doc.setDefaultTextOption(option);
        doc.setPlainText(text);
        doc.setTextWidth(720);
        (void)doc.size();
    });
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const double broken = layoutMs(QString(100000, QLatin1Char('m')));
    benchkit::figure("title of 100,000 characters in one word", broken, "ms");
    const double before = unbrokenMs(QString(100000, QLatin1Char('m')));
    benchkit::figure("the same without break opportunities", before, "ms");
    benchkit::figure("ratio (without / with)", before / broken, "x");
    return 0;
}
