/*
 * Renders a TeamReport to a multi-page A4 PDF with a title block, a per-learner table and a bar
 * chart of route completion. ReportLayout walks the same sequence of title, table, chart and
 * footer twice. The first pass has no painter and only advances m_y and m_page. The second pass
 * draws, using the page count from the first as the "de M" in every footer. writeTeamReportPdf
 * owns the QSaveFile, QPdfWriter and QPainter. It commits the file only after the painter ends
 * cleanly, and reports failures through fail() and describe().
 */
#include "render/report_pdf.h"

#include "app_theme.h"
#include "theme_fonts.h"
#include "tools/report_export.h"

#include <QDateTime>
#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace corvessa {

namespace {

// The bars of the routes, in the order of the route list; more routes than colours reuse them.
const QColor kRouteColours[] = {
    QColor(0x2F, 0x5D, 0x8A), // blue
    QColor(0x2E, 0x8B, 0x4F), // green
    QColor(0xC9, 0x7A, 0x11), // amber
    QColor(0x8E, 0x44, 0x8F), // plum
    QColor(0x1F, 0x85, 0x86), // teal
    QColor(0xB5, 0x47, 0x3A), // brick
    QColor(0x6B, 0x6F, 0x2A), // olive
    QColor(0x5A, 0x66, 0x6E), // slate
};

// Resolution given to the writer and used by mm(). At 300 dpi, 1 mm is about 11.81 dots, so the 15
// mm margin is about 177 dots.
constexpr int kDotsPerInch = 300;

// Sizes of the page, in millimetres and points.
namespace Sheet {
// Used for the left, top and right margins; writeTeamReportPdf gives the bottom margin as this
// minus 5.
constexpr double margin = 15;
// Reserved below m_bottom. Rows that would cross into it move to the next page, and drawFooter
// draws its text in the lower part of it.
constexpr double footer = 7;        // band at the bottom holding "Página N de M"
constexpr double cellPadX = 1.4;
constexpr double cellPadY = 1.1;
constexpr double sectionGap = 7;
constexpr double nameColumnMin = 38;
constexpr double chartLabel = 46;   // learner names left of their bars
constexpr double chartValue = 13;   // "100 %" right of the bars
constexpr double barHeight = 2.4;
constexpr double barGap = 0.6;
constexpr double groupGap = 2.8;
constexpr double legendSwatch = 3;
constexpr double titlePt = 20;
constexpr double storePt = 12.5;
constexpr double datePt = 10;
constexpr double headingPt = 12;
constexpr double headerPt = 7.5;
constexpr double bodyPt = 8.5;
constexpr double chartPt = 8;
constexpr double valuePt = 7;
constexpr double footerPt = 8;
} // namespace Sheet

// Every font in the PDF comes from here, so table, chart and title text share the UI family. Sizes
// are in points and are independent of kDotsPerInch.
QFont face(double points, QFont::Weight weight = QFont::Normal) {
    QFont f(AppTheme::uiFamily());
    f.setPointSizeF(points);
    f.setWeight(weight);
    f.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: text copied or extracted from the PDF must read "fl", not one "ﬂ" character,
    // or a search for a name would miss it.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Names are typed by people: line breaks and tabs would draw as boxes.
QString oneLine(const QString& text) {
    // Replaces each character in place, so the length and character positions stay as they were;
    // an empty string comes back empty.
    QString out = text;
    for (QChar& c : out)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) c = QLatin1Char(' ');
    return out;
}

// Text broken into lines of a given width (at word boundaries, inside a word that is longer than
// the line); measured and drawn by the same layout, so what was measured is what is drawn.
class Wrapped {
public:
    // The layout is built on the PDF writer as paint device, so line heights are in the same dots
    // as mm(). It is held by unique_ptr because QTextLayout cannot be copied; this lets a Wrapped
    // be moved into the std::vector in tableRow.
    Wrapped(const QString& text, const QFont& font, double width, QPaintDevice* device, Qt::Alignment align)
        : m_layout(std::make_unique<QTextLayout>(oneLine(text), font, device)) {
        QTextOption option(align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout->setTextOption(option);
        m_layout->beginLayout();
        // Creates lines until the text runs out and stacks each under the previous one. m_height
        // ends as the sum of the line heights, which is 0 for empty text.
        for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, m_height));
            m_height += line.height();
        }
        m_layout->endLayout();
    }
    double height() const { return m_height; }
    void draw(QPainter* p, QPointF topLeft) const { m_layout->draw(p, topLeft); }

private:
    std::unique_ptr<QTextLayout> m_layout;
    double m_height = 0;
};

struct Column {
    QString title;
    double width = 0;
    Qt::Alignment align = Qt::AlignRight;
};

// Lays the report out page by page. Run once without a painter to count the pages, then again
// with one to draw them: both runs take the same decisions, so the count is the one drawn.
class ReportLayout {
public:
    // The writer's page layout must already be set: the width, the bottom limit and the column
    // widths are all fixed here from its size.
    ReportLayout(const TeamReport& report, const QString& storeName, QPdfWriter& writer)
        : m_report(report), m_store(storeName.trimmed()), m_writer(writer) {
        m_width = writer.width();
        m_bottom = writer.height() - mm(Sheet::footer);
        buildColumns();
    }

    // Resets all per-pass state, so the same object can run the measuring pass and then the
    // drawing pass. The returned page number is the total only because every section advances
    // m_page through newPage. The final drawFooter labels the last page, which no newPage call
    // closes.
    int run(QPainter* painter, int pageCount) {
        m_painter = painter;
        m_page = 1;
        m_pageCount = pageCount;
        m_y = 0;
        drawTitle();
        drawTable();
        drawChart();
        drawFooter();
        return m_page;
    }

private:
    // Millimetres to device dots, for example mm(25.4) = 300 and mm(2) ≈ 23.6.
    double mm(double millimetres) const { return millimetres * kDotsPerInch / 25.4; }
    QFontMetricsF metrics(const QFont& font) const { return QFontMetricsF(font, &m_writer); }
    Wrapped wrapped(const QString& text, const QFont& font, double width, Qt::Alignment align = Qt::AlignLeft) const {
        return Wrapped(text, font, width, &m_writer, align);
    }

    // Closes the current page with its footer before moving on. The writer only gets a real page
    // break in the drawing pass; the measuring pass just counts.
    void newPage() {
        drawFooter();
        if (m_painter) m_writer.newPage();
        ++m_page;
        m_y = 0;
    }
    // A block fits if its bottom stays at or above m_bottom, the top of the footer band.
    bool fits(double height) const { return m_y + height <= m_bottom; }

    void drawFooter() {
        if (!m_painter) return;
        const QFont font = face(Sheet::footerPt);
        m_painter->setFont(font);
        m_painter->setPen(Palette::secondaryGrey);
        // The footer text sits in the band from 2 mm below its top edge down to the page bottom,
        // aligned to the bottom of that band.
        const QRectF band(0, m_writer.height() - mm(Sheet::footer) + mm(2), m_width, mm(Sheet::footer) - mm(2));
        m_painter->drawText(band, Qt::AlignHCenter | Qt::AlignBottom,
                            QStringLiteral("Página %1 de %2").arg(m_page).arg(m_pageCount));
    }

    // A single line of text at the current height, advancing it.
    void line(const QString& text, const QFont& font, const QColor& colour, double after) {
        // The baseline goes at m_y plus ascent, so the text hangs from m_y. The advance is the
        // full font height plus the extra gap in both passes.
        const QFontMetricsF fm = metrics(font);
        if (m_painter) {
            m_painter->setFont(font);
            m_painter->setPen(colour);
            m_painter->drawText(QPointF(0, m_y + fm.ascent()), text);
        }
        m_y += fm.height() + after;
    }

    void drawTitle() {
        line(QStringLiteral("Informe de formación"), face(Sheet::titlePt, QFont::Bold), Palette::navy, mm(1.5));
        // m_store was trimmed in the constructor, so a name of only spaces gives no store line.
        if (!m_store.isEmpty()) line(oneLine(m_store), face(Sheet::storePt, QFont::Medium), Palette::ink, mm(1));
        // A generatedAt value that reportpdf::date cannot parse leaves out the date line rather
        // than printing an empty "Fecha:".
        const QString day = reportpdf::date(m_report.generatedAt);
        if (!day.isEmpty())
            line(QStringLiteral("Fecha: %1").arg(day), face(Sheet::datePt), Palette::secondaryGrey, 0);
        m_y += mm(Sheet::sectionGap);
    }

    // --- Table ---------------------------------------------------------------------------------

    void buildColumns() {
        const QFont header = face(Sheet::headerPt, QFont::Bold);
        const QFont body = face(Sheet::bodyPt);
        const QFontMetricsF hm = metrics(header);
        const QFontMetricsF bm = metrics(body);
        // Padding on both sides of a cell, about 33 dots in total.
        const double pad = 2 * mm(Sheet::cellPadX);
        // A figure column is as wide as its longest header word or its widest value; it wishes
        // for its whole header on one line.
        QList<double> wishes;
        // Each call appends to wishes and returns the column in the same order. The later loops
        // pair wishes[i] with m_columns[i] for that reason, and "Persona" is prepended only after
        // them. The base width fits the longest single header word and the widest sample; the wish
        // fits the whole header on one line.
        auto figureColumn = [&](const QString& title, const QStringList& samples) {
            double widest = 0;
            for (const QString& word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = std::max(widest, hm.horizontalAdvance(word));
            for (const QString& s : samples) widest = std::max(widest, bm.horizontalAdvance(s));
            wishes << std::max(widest, hm.horizontalAdvance(title)) + pad;
            return Column{title, widest + pad, Qt::AlignRight};
        };
        // The count columns are sized for the wider of the real lesson count and the sample 888,
        // so they never get narrower than three digits.
        const QString count = QString::number(std::max<std::int64_t>(m_report.lessonCount, 888));
        m_columns << figureColumn(QStringLiteral("Lecciones completadas"), {count});
        m_columns << figureColumn(QStringLiteral("Lecciones del catálogo"), {count});
        for (const QString& route : m_report.routeNames)
            m_columns << figureColumn(QStringLiteral("Ruta: %1").arg(route), {QStringLiteral("100 %")});
        m_columns << figureColumn(QStringLiteral("Puntuación media"), {QStringLiteral("100 %")});
        m_columns << figureColumn(QStringLiteral("Última actividad"), {QStringLiteral("28/08/2088")});

        // The names take what the longest needs, within bounds (a longer one wraps).
        double names = hm.horizontalAdvance(QStringLiteral("Persona"));
        for (const LearnerFigures& row : m_report.rows)
            names = std::max(names, bm.horizontalAdvance(oneLine(reportLearnerName(row.learner))));
        // Bounded below by nameColumnMin (about 449 dots) and above by 40 % of the width. The
        // max() keeps the upper bound from falling under the lower one on a narrow page. This only
        // sizes the share taken from room; the names column finally gets whatever the figure
        // columns leave.
        names = std::clamp(names + pad, mm(Sheet::nameColumnMin), std::max(mm(Sheet::nameColumnMin), m_width * 0.4));

        double figures = 0;
        for (const Column& c : m_columns) figures += c.width;
        const double room = m_width - names;
        // For example, figures 1200 and room 900 scales every figure column by 0.75.
        if (figures > room) {
            // Many routes: the figure columns give way (their headers wrap inside words).
            for (Column& c : m_columns) c.width *= room / figures;
        } else {
            // Room to spare goes first to headers that would wrap, the rest to the names.
            double wanted = 0;
            for (qsizetype i = 0; i < m_columns.size(); ++i) wanted += std::max(0.0, wishes[i] - m_columns[i].width);
            // Spare room is shared in proportion to each column's shortfall. With 100 dots spare
            // and 200 wanted, each column gets half of what it lacks. When the spare room covers
            // everything, share is capped at 1 and the excess stays with the names.
            const double share = wanted > 0 ? std::min(1.0, (room - figures) / wanted) : 0;
            for (qsizetype i = 0; i < m_columns.size(); ++i)
                m_columns[i].width += std::max(0.0, wishes[i] - m_columns[i].width) * share;
        }
        figures = 0;
        for (const Column& c : m_columns) figures += c.width;
        // The names column takes the exact remainder, so the columns always sum to m_width.
        m_columns.prepend(Column{QStringLiteral("Persona"), m_width - figures, Qt::AlignLeft});
    }

    // Cells follow the column order: name, completed, catalogue count, one per route, average and
    // last activity. A learner with fewer route entries than routeNames gets "—" for the missing
    // ones.
    QStringList cellsOf(const LearnerFigures& row) const {
        QStringList cells{reportLearnerName(row.learner), QString::number(row.completed),
                          QString::number(m_report.lessonCount)};
        for (qsizetype i = 0; i < m_report.routeNames.size(); ++i)
            cells << (i < row.routes.size() ? reportpdf::percent(row.routes.at(i).fraction()) : QStringLiteral("—"));
        cells << (row.averageBest ? reportpdf::percent(*row.averageBest) : QStringLiteral("—"));
        const QString last = reportpdf::date(row.lastActivity);
        cells << (last.isEmpty() ? QStringLiteral("—") : last);
        return cells;
    }

    // One row of cells; the header row is bold on a tinted band, body rows alternate a light band.
    double tableRow(const QStringList& cells, const QFont& font, bool measureOnly, const QColor& band,
                    bool bottomAligned = false) {
        std::vector<Wrapped> texts;
        double tallest = 0;
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            const Column& c = m_columns[i];
            // cells.value(i) gives an empty string if a row has fewer cells than columns. The text
            // width excludes the horizontal padding on both sides.
            texts.push_back(wrapped(cells.value(i), font, c.width - 2 * mm(Sheet::cellPadX), c.align));
            tallest = std::max(tallest, texts.back().height());
        }
        const double height = tallest + 2 * mm(Sheet::cellPadY);
        // The drawing pass also returns early when it has no painter. This way the measuring pass
        // advances m_y by exactly the same heights.
        if (measureOnly || !m_painter) return height;
        // An invalid colour, as passed for even body rows and for measuring, leaves the row
        // unfilled.
        if (band.isValid()) m_painter->fillRect(QRectF(0, m_y, m_width, height), band);
        m_painter->setPen(Palette::ink);
        double x = 0;
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            // Headers sit on the line under them; body cells hang from the top.
            const double drop = bottomAligned ? tallest - texts[size_t(i)].height() : 0;
            texts[size_t(i)].draw(m_painter, QPointF(x + mm(Sheet::cellPadX), m_y + mm(Sheet::cellPadY) + drop));
            x += m_columns[i].width;
        }
        m_painter->setPen(QPen(Palette::hairline, mm(0.2)));
        m_painter->drawLine(QPointF(0, m_y + height), QPointF(m_width, m_y + height));
        return height;
    }

    QStringList headerCells() const {
        QStringList out;
        for (const Column& c : m_columns) out << c.title;
        return out;
    }

    void tableHeader() {
        m_y += tableRow(headerCells(), face(Sheet::headerPt, QFont::Bold), false, Palette::track, true);
    }

    void heading(const QString& text) { line(text, face(Sheet::headingPt, QFont::Bold), Palette::navy, mm(2)); }

    void drawTable() {
        const QFont header = face(Sheet::headerPt, QFont::Bold);
        const QFont body = face(Sheet::bodyPt);
        const double headingHeight = metrics(face(Sheet::headingPt, QFont::Bold)).height() + mm(2);
        // Measured without drawing, to keep the heading, the header and the first row together on
        // one page.
        const double headerHeight = tableRow(headerCells(), header, true, QColor());
        // With no learners, the placeholder line's height stands in for the first row.
        const double firstRow = m_report.rows.isEmpty() ? metrics(body).height()
                                                         : tableRow(cellsOf(m_report.rows.first()), body, true, QColor());
        if (!fits(headingHeight + headerHeight + firstRow)) newPage();
        heading(QStringLiteral("Avance por persona"));
        tableHeader();
        if (m_report.rows.isEmpty()) {
            m_y += mm(Sheet::cellPadY);
            line(QStringLiteral("No hay personas en este informe."), body, Palette::secondaryGrey, 0);
        }
        for (qsizetype i = 0; i < m_report.rows.size(); ++i) {
            const QStringList cells = cellsOf(m_report.rows.at(i));
            const double height = tableRow(cells, body, true, QColor());
            // Each row is measured first. A row that does not fit starts a new page and repeats
            // the header row there, so every page of the table has its headers.
            if (!fits(height)) {
                newPage();
                tableHeader();
            }
            // Odd-indexed rows get the Palette::page band and even ones none, so rows alternate.
            m_y += tableRow(cells, body, false, i % 2 ? Palette::page : QColor());
        }
        m_y += mm(Sheet::sectionGap);
    }

    // --- Chart ---------------------------------------------------------------------------------

    QColor routeColour(qsizetype i) const { return kRouteColours[size_t(i) % std::size(kRouteColours)]; }

    // The route names with their colours, flowing over as many lines as they need.
    double legend(bool measureOnly) {
        const QFont font = face(Sheet::chartPt);
        const QFontMetricsF fm = metrics(font);
        const double swatch = mm(Sheet::legendSwatch);
        // Each legend line is as tall as the larger of text and swatch, plus 1 mm between lines.
        // The vertical centring below subtracts that 1 mm again.
        const double lineHeight = std::max(fm.height(), swatch) + mm(1);
        double x = 0;
        double y = 0;
        for (qsizetype i = 0; i < m_report.routeNames.size(); ++i) {
            const QString name = oneLine(m_report.routeNames.at(i));
            const double w = swatch + mm(1.5) + fm.horizontalAdvance(name) + mm(5);
            // A name wraps to a new line only when it is not first on its line. A single entry
            // wider than the page stays on its own line instead of looping.
            if (x > 0 && x + w > m_width) {
                x = 0;
                y += lineHeight;
            }
            if (!measureOnly && m_painter) {
                const double top = m_y + y + (lineHeight - mm(1) - swatch) / 2;
                m_painter->fillRect(QRectF(x, top, swatch, swatch), routeColour(i));
                m_painter->setFont(font);
                m_painter->setPen(Palette::ink);
                m_painter->drawText(QPointF(x + swatch + mm(1.5), m_y + y + (lineHeight - mm(1) - fm.height()) / 2 + fm.ascent()),
                                    name);
            }
            x += w;
        }
        // Height of every legend line plus 2 mm under the legend; the measuring and drawing calls
        // return the same value.
        return y + lineHeight + mm(2);
    }

    double group(const LearnerFigures& row, bool measureOnly) {
        const QFont font = face(Sheet::chartPt, QFont::Medium);
        const QFont valueFont = face(Sheet::valuePt);
        const Wrapped name = wrapped(reportLearnerName(row.learner), font, mm(Sheet::chartLabel) - mm(2));
        const qsizetype bars = m_report.routeNames.size();
        // drawChart returns before this when routeNames is empty, so bars is at least 1 here. With
        // 3 routes this is 3 × 2.4 + 2 × 0.6 = 8.4 mm.
        const double barsHeight = bars * mm(Sheet::barHeight) + (bars - 1) * mm(Sheet::barGap);
        // A group is as tall as its wrapped name or its bars, whichever is taller, plus the gap to
        // the next group.
        const double height = std::max(name.height(), barsHeight) + mm(Sheet::groupGap);
        if (measureOnly || !m_painter) return height;

        m_painter->setPen(Palette::ink);
        name.draw(m_painter, QPointF(0, m_y));
        const double left = mm(Sheet::chartLabel);
        const double track = m_width - left - mm(Sheet::chartValue);
        const QFontMetricsF vm = metrics(valueFont);
        m_painter->setFont(valueFont);
        for (qsizetype i = 0; i < bars; ++i) {
            const double top = m_y + i * (mm(Sheet::barHeight) + mm(Sheet::barGap));
            // Missing route entries draw as empty bars. Out-of-range fractions are clamped to 0..1
            // both for the bar length and for the printed percentage.
            const double fraction = i < row.routes.size() ? std::clamp(row.routes.at(i).fraction(), 0.0, 1.0) : 0.0;
            m_painter->fillRect(QRectF(left, top, track, mm(Sheet::barHeight)), Palette::track);
            // The coloured fill is drawn over the full grey track, so the unfilled part shows the
            // track.
            m_painter->fillRect(QRectF(left, top, track * fraction, mm(Sheet::barHeight)), routeColour(i));
            m_painter->setPen(Palette::secondaryGrey);
            m_painter->drawText(QPointF(left + track + mm(1.5), top + (mm(Sheet::barHeight) - vm.height()) / 2 + vm.ascent()),
                                reportpdf::percent(fraction));
        }
        return height;
    }

    void chartTop(const QString& title) {
        heading(title);
        // Drawn, not measured, because chartTop only runs where the legend is to appear.
        m_y += legend(false);
    }

    void drawChart() {
        // There is no chart without learners or without routes, and no heading either.
        if (m_report.rows.isEmpty() || m_report.routeNames.isEmpty()) return;
        const double headingHeight = metrics(face(Sheet::headingPt, QFont::Bold)).height() + mm(2);
        const double top = headingHeight + legend(true);
        // Keeps the heading, the legend and the first learner's group together, as drawTable does
        // for its header.
        if (!fits(top + group(m_report.rows.first(), true))) newPage();
        chartTop(QStringLiteral("Avance por ruta"));
        for (const LearnerFigures& row : m_report.rows) {
            const double height = group(row, true);
            // A group that does not fit moves to a new page, with a continuation heading and the
            // legend repeated.
            if (!fits(height)) {
                newPage();
                chartTop(QStringLiteral("Avance por ruta (continuación)"));
            }
            m_y += group(row, false);
        }
    }

    const TeamReport& m_report;
    const QString m_store;
    QPdfWriter& m_writer;
    QList<Column> m_columns;
    QPainter* m_painter = nullptr;
    double m_width = 0;
    double m_bottom = 0;
    double m_y = 0;
    int m_page = 1;
    int m_pageCount = 0;
};

QString describe(const QSaveFile& file, const QString& path) {
    const QString where = QDir::toNativeSeparators(path);
    // The system's error text is appended in parentheses only when there is one.
    const QString detail = file.errorString().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(file.errorString());
    // A permissions error gets its own wording; every other error gets the general one.
    if (file.error() == QFileDevice::PermissionsError) return QStringLiteral("sin permiso para escribir %1%2").arg(where, detail);
    return QStringLiteral("no se pudo escribir %1%2").arg(where, detail);
}

// Returning false lets callers write "return fail(...)". The message is dropped when error is
// null.
bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

} // namespace

QString reportpdf::percent(double fraction) {
    if (!std::isfinite(fraction)) return QString();
    // Rounds to whole percent, then corrects the two edges. For example, 0.996 rounds to 100 and
    // becomes 99, and 0.003 rounds to 0 and becomes 1. Non-finite input gives an empty string.
    int whole = int(std::lround(fraction * 100));
    if (whole >= 100 && fraction < 1) whole = 99;
    if (whole <= 0 && fraction > 0) whole = 1;
    return QStringLiteral("%1 %").arg(whole);
}

QString reportpdf::date(const QString& localIso) {
    // Only the first 19 characters are parsed, so fractional seconds or a zone suffix after them
    // are ignored.
    const QDateTime when = QDateTime::fromString(localIso.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (when.isValid()) return when.toString(QStringLiteral("dd/MM/yyyy"));
    // Falls back to a bare yyyy-MM-dd prefix. Anything else gives an empty string, which callers
    // turn into "—" or leave out.
    const QDate day = QDate::fromString(localIso.left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool writeTeamReportPdf(const TeamReport& report, const QString& storeName, const QString& path, QString* error) {
    themefonts::loadFirstFrameFaces(); // regular, medium and bold; a no-op once the app has them

    // QSaveFile writes to a temporary file; the path is replaced only by commit(), and
    // cancelWriting() discards the partial output.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(error, describe(file, path));

    QPdfWriter writer(&file);
    writer.setResolution(kDotsPerInch);
    // The page layout is set before ReportLayout is constructed, because the constructor reads the
    // writer's size.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(Sheet::margin, Sheet::margin, Sheet::margin, Sheet::margin - 5),
                                     QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("Informe de formación"));
    writer.setCreator(QStringLiteral("Corvessa"));

    ReportLayout layout(report, storeName, writer);
    // The measuring pass needs no painter, only the writer for font metrics. It must come before
    // painter.begin, since its page count goes into every footer of the drawing pass.
    const int pages = layout.run(nullptr, 0);
    QPainter painter;
    if (!painter.begin(&writer)) {
        file.cancelWriting();
        return fail(error, QStringLiteral("no se pudo preparar el documento PDF"));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    layout.run(&painter, pages);
    // A failed end() means the PDF is incomplete, so the temporary file is discarded rather than
    // committed.
    if (!painter.end()) {
        file.cancelWriting();
        return fail(error, QStringLiteral("no se pudo terminar el documento PDF"));
    }
    if (!file.commit()) return fail(error, describe(file, path));
    return true;
}

} // namespace corvessa
