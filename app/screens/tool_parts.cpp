/*
 * Builds the shared widgets and helpers of the tool screens. ToolText lays out plain text in a
 * private QTextDocument and caches the width it was last laid out at, so height queries, resizes
 * and paints reuse one layout. ChoiceChip and ChipRow size themselves from sizeHint, and the row
 * wraps chips onto new lines using the same arrange pass both to measure and to place. The save
 * helpers check the output folder first, ask before overwriting, and report the outcome through a
 * notice only while the calling screen is still alive.
 */
#include "screens/tool_parts.h"

#include "tools/file_names.h"
#include "ui/accessibility.h"
#include "tools/tool_output.h"
#include "ui/icon.h"
#include "ui/keys.h"
#include "ui/notices.h"
#include "ui/question_dialog.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <cmath>

namespace corvessa {

namespace {

constexpr int chipHeight = 34;
constexpr int chipPadding = 14;
constexpr int chipCheck = 16;
constexpr int chipGap = 8;
constexpr int actionGap = 10;

QFont chipFont() { return TextStyles::font(14, QFont::Medium); }

// Fills a rounded shape the size of the widget; the half-pixel inset keeps a 1-pixel border on
// pixel centres so it is not clipped at the edges. A fully transparent border colour skips the
// stroke, giving a fill-only box.
void paintRounded(QWidget* w, const QColor& fill, const QColor& border, int radius) {
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.fillPath(shape, fill);
    if (border.alpha() > 0) {
        p.setPen(QPen(border, 1.0));
        p.drawPath(shape);
    }
}

} // namespace

// ---- ToolText ----

ToolText::ToolText(const QString& text, const QFont& font, const QColor& color, qreal lineHeight, QWidget* parent)
    : QWidget(parent), m_text(text), m_color(color), m_lineHeight(lineHeight) {
    // The font is set before rebuild() because rebuild copies font() into the document's default
    // font.
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
    m_doc.setDocumentMargin(0);
    QTextOption option;
    // Breaking anywhere when a word is wider than the line lets one long token, such as a path,
    // wrap instead of widening the widget.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_doc.setDefaultTextOption(option);
    rebuild();
}

void ToolText::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    setAccessibleName(text);
    rebuild();
    updateGeometry();
    update();
}

// Resetting m_docWidth to -1 invalidates the cached layout width, so the next heightForWidth sets
// the text width again on the freshly filled document.
void ToolText::rebuild() {
    m_doc.setDefaultFont(font());
    m_doc.setPlainText(m_text);
    // A factor of 1.0 keeps the font's natural spacing, so no block format is applied in that
    // case.
    if (m_lineHeight != 1.0) setLineHeight(&m_doc, font(), m_lineHeight);
    m_docWidth = -1;
}

// Laying out is only redone when the width changes; otherwise the document's current size is
// reused. The height is rounded up so fractional line heights never clip the last line.
int ToolText::heightForWidth(int width) const {
    if (m_docWidth != width) {
        m_doc.setTextWidth(width);
        m_docWidth = width;
    }
    return int(std::ceil(m_doc.size().height()));
}

QSize ToolText::sizeHint() const {
    const int ideal = int(std::ceil(m_doc.idealWidth()));
    // The ideal unwrapped width is kept between 1 and 640 pixels, so a long paragraph asks for at
    // most 640 and wraps below that; the height is then the one for that width.
    const int w = std::min(std::max(ideal, 1), 640);
    return {w, heightForWidth(w)};
}

// A zero minimum lets layouts shrink the text as far as they like; heightForWidth then supplies
// the taller height at narrow widths.
QSize ToolText::minimumSizeHint() const { return {0, 0}; }

void ToolText::resizeEvent(QResizeEvent*) { heightForWidth(width()); }

void ToolText::paintEvent(QPaintEvent*) {
    // Relayout at the current width before drawing, in case the width changed without a resize
    // event reaching this widget.
    heightForWidth(width());
    QPainter p(this);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, m_color);
    m_doc.documentLayout()->draw(&p, context);
}

// ---- ToolBox ----

ToolBox::ToolBox(const QColor& fill, const QColor& border, QWidget* parent, int radius)
    : QWidget(parent), m_fill(fill), m_border(border), m_radius(radius) {}

void ToolBox::paintEvent(QPaintEvent*) { paintRounded(this, m_fill, m_border, m_radius); }

// ---- ToolPage ----

ToolPage::ToolPage(int maxWidth, QWidget* parent)
    : ScrollPage(parent, maxWidth, QMargins(Gap::page, Gap::s, Gap::page, 36)) {
    setFocusPolicy(Qt::NoFocus);
}

// ---- ChoiceChip ----

ChoiceChip::ChoiceChip(const QString& text, QWidget* parent) : PaintedButton(parent) {
    // The label is also the accessible name, so a screen reader announces the chip by its visible
    // text.
    setText(text);
    setAccessibleName(text);
    setFont(chipFont());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Half the chip height makes the focus ring match the pill shape drawn in paintEvent.
    setProperty("focusRadius", chipHeight / 2);
}

void ChoiceChip::setSelected(bool on) {
    // A chip that is ever chosen is one of a group of choices: a reader says which one is on.
    if (!access::hasRole(this)) access::setRole(this, QAccessible::RadioButton);
    // The checked state is reported on every call, even when it has not changed, before the early
    // return below.
    access::setChecked(this, on);
    if (m_selected == on) return;
    m_selected = on;
    // Selecting changes the width (the check mark adds room), so the row holding the chip must lay
    // out again.
    updateGeometry();
    update();
}

QSize ChoiceChip::sizeHint() const {
    const int text = QFontMetrics(font()).horizontalAdvance(this->text());
    // Padding on both sides plus the text, plus the check and its 6-pixel gap when selected; for
    // text 60 pixels wide that is 88 unselected and 110 selected.
    return {chipPadding * 2 + text + (m_selected ? chipCheck + 6 : 0), chipHeight};
}

void ChoiceChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = r.height() / 2;
    QColor fill = m_selected ? Palette::navy : Palette::white;
    // Hover and pressed only tint unselected chips; a selected chip stays navy.
    if (!m_selected && (m_hover || isDown())) fill = Palette::page;
    p.setPen(QPen(m_selected ? Palette::navy : Palette::hairline, 1.2));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    int x = chipPadding;
    if (m_selected) {
        p.drawPixmap(x, (height() - chipCheck) / 2, icons::pixmap(QStringLiteral("check"), chipCheck, Palette::white, false, devicePixelRatioF()));
        // The text starts after the check and its gap, matching the extra width reserved in
        // sizeHint.
        x += chipCheck + 6;
    }
    p.setPen(m_selected ? Palette::white : Palette::ink);
    p.setFont(font());
    // The 2 extra pixels at the right give the text a little slack so rounding in the measured
    // advance does not elide or clip the last glyph.
    p.drawText(QRect(x, 0, width() - x - chipPadding + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void ChoiceChip::enterEvent(QEnterEvent*) {
    m_hover = true;
    update();
}

void ChoiceChip::leaveEvent(QEvent*) {
    m_hover = false;
    update();
}

// ---- ChipRow ----

ChipRow::ChipRow(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChipRow::addChip(QWidget* chip) { insertChip(int(m_chips.size()), chip); }

void ChipRow::insertChip(int index, QWidget* chip) {
    // Reparenting makes the row own the chip, so clear() can delete it.
    chip->setParent(this);
    // Out-of-range indexes are clamped, so any index inserts at the front or the end instead of
    // failing.
    m_chips.insert(std::clamp(index, 0, int(m_chips.size())), chip);
    chip->show();
    relayout();
}

void ChipRow::relayout() {
    // The new height is announced to the parent and the chips are placed at once at the current
    // width.
    updateGeometry();
    arrange(width(), true);
}

void ChipRow::clear() {
    // The chips are deleted, not just detached, so pointers kept to them elsewhere become
    // dangling.
    for (QWidget* chip : std::as_const(m_chips)) delete chip;
    m_chips.clear();
    updateGeometry();
}

// With apply false this only measures, which is how heightForWidth works; with apply true it also
// positions chips. A chip that does not fit wraps, unless it is first on its line. Example at
// width 200 with three 90-pixel chips: x = 0, then 98, and the third wraps to y = 34 + 8 = 42; the
// result is 42 + 34 = 76.
int ChipRow::arrange(int width, bool apply) const {
    int x = 0, y = 0, line = 0;
    for (QWidget* chip : m_chips) {
        if (chip->isHidden()) continue;
        const QSize s = chip->sizeHint();
        if (x > 0 && x + s.width() > width) {
            x = 0;
            y += line + chipGap;
            line = 0;
        }
        // A chip wider than the row is narrowed to the row width (at least 1), so it never
        // overflows the right edge.
        if (apply) chip->setGeometry(x, y, std::min(s.width(), std::max(width, 1)), s.height());
        x += s.width() + chipGap;
        line = std::max(line, s.height());
    }
    return y + line;
}

QSize ChipRow::sizeHint() const {
    int w = 0;
    for (QWidget* chip : m_chips)
        if (!chip->isHidden()) w += chip->sizeHint().width() + chipGap;
    // All visible chips on one line with the trailing gap removed; the height is a single line,
    // and real wrapping comes from heightForWidth.
    return {std::max(0, w - chipGap), chipHeight};
}

// An empty row may collapse to nothing; otherwise it keeps room for at least one line of chips.
QSize ChipRow::minimumSizeHint() const { return {0, m_chips.isEmpty() ? 0 : chipHeight}; }

void ChipRow::resizeEvent(QResizeEvent*) { arrange(width(), true); }

// ---- Action bar ----

ActionButton::ActionButton(Kind kind, const QString& icon, const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // The kind property is a string so a style sheet can select filled and outlined buttons; the
    // icon is white on filled buttons and ink on outlined ones.
    setProperty("kind", kind == Filled ? "filled" : "outlined");
    setIcon(icons::icon(icon, kind == Filled ? Palette::white : Palette::ink));
    setIconSize(QSize(18, 18));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(text);
    installKeyboardKit();
}

BarraAcciones::BarraAcciones(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BarraAcciones"));
    setProperty("noticeAbove", true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Gap::page, Gap::m, Gap::page, Gap::m);
    row->setSpacing(actionGap);
    // The stretch goes in first, so every button added later sits to its right and the group is
    // pushed to the right edge.
    row->addStretch(1);
}

ActionButton* BarraAcciones::addButton(ActionButton::Kind kind, const QString& icon, const QString& text) {
    auto* b = new ActionButton(kind, icon, text, this);
    // The button lands after the stretch and after earlier buttons, so buttons appear left to
    // right in the order added.
    layout()->addWidget(b);
    m_buttons << b;
    return b;
}

void BarraAcciones::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Palette::white);
    // A 1-pixel hairline along the top edge separates the bar from the content scrolling above it.
    p.fillRect(QRect(0, 0, width(), 1), Palette::hairline);
}

// ---- Helpers ----

QWidget* makeIntro(const QString& text, QWidget* parent) {
    // Callers must handle a null result for an empty text.
    if (text.isEmpty()) return nullptr;
    auto* box = new ToolBox(Palette::white, Palette::hairline, parent);
    box->setObjectName(QStringLiteral("Intro"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(18, 14, 18, 16);
    col->addWidget(new ToolText(text, TextStyles::font(14), Palette::ink, 1.55, box));
    return box;
}

ToolText* makeStepHeading(const QString& text, QWidget* parent) {
    auto* heading = new ToolText(text, TextStyles::font(17, QFont::ExtraBold), Palette::ink, 1.0, parent);
    heading->setObjectName(QStringLiteral("Paso"));
    return heading;
}

void copiarAlPortapapeles(QWidget* context, const QString& text, const QString& notice) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text, QClipboard::Clipboard);
    // Hiding first replaces the notice on screen instead of queueing behind it.
    Notices::hide(context);
    Notices::show(context, notice);
}

QString missingNote(const QStringList& missing) {
    if (missing.isEmpty()) return {};
    return QStringLiteral(". Falta lo obligatorio: ") + missing.join(QStringLiteral(" · "));
}

namespace {

void writeOut(QWidget* context, const QString& fileName, const QByteArray& bytes,
              std::function<void(const Result<QString>&)> done, const QString& note) {
    // The write finishes later on another thread; the QPointer lets the callback notice that the
    // screen was destroyed meanwhile, and then it shows nothing and never calls done.
    QPointer<QWidget> screen(context);
    ToolOutput::writeBytesAsync(context, fileName, bytes, [screen, done = std::move(done), note](Result<QString> result) {
        if (!screen) return;
        Notices::hide(screen);
        Notices::show(screen, result.ok() ? QStringLiteral("Guardado en ") + result.value() + note
                                          : QStringLiteral("No se pudo guardar el archivo: ") + result.error());
        if (done) done(result);
    });
}

} // namespace

void saveToFile(QWidget* context, const QString& fileName, const QString& text,
                    std::function<void(const Result<QString>&)> done, const QString& note) {
    saveFile(context, fileName, text.toUtf8(), std::move(done), note);
}

void saveFile(QWidget* context, const QString& fileName, const QByteArray& text,
              std::function<void(const Result<QString>&)> done, const QString& note) {
    const QString folder = ToolOutput::outputFolder();
    // With no output folder, or no file of that name there yet, the bytes are written straight
    // away without asking.
    if (folder.isEmpty() || !QFileInfo(QDir(folder).filePath(fileName)).isFile()) {
        writeOut(context, fileName, text, std::move(done), note);
        return;
    }
    // Never replace an earlier document without asking; the copy is the answer that loses nothing.
    QPointer<QWidget> screen(context);
    QuestionDialog::ask(
        context, QStringLiteral("Ya existe este archivo"),
        QStringLiteral("«%1» ya está en la carpeta %2. Puedes reemplazarlo o guardar una copia con otro nombre.")
            .arg(fileName, ToolOutput::folderName),
        QStringLiteral("Reemplazar"), QStringLiteral("Guardar una copia"), false,
        [screen, folder, fileName, text, done = std::move(done), note](QuestionDialog::Answer answer) {
            // The screen may be gone by the time the dialog is answered, and a dismissed dialog
            // saves nothing and never calls done.
            if (!screen || answer == QuestionDialog::Answer::None) return;
            // The first answer overwrites the existing file; the second picks a free copy name in
            // the same folder.
            const QString name = answer == QuestionDialog::Answer::First ? fileName : freeCopyName(folder, fileName);
            writeOut(screen, name, text, done, note);
        });
}

void setLineHeight(QTextDocument* doc, const QFont& font, qreal factor) {
    // Proportional heights are relative to the font's own line spacing, not to its size.
    const qreal spacing = QFontMetricsF(font).lineSpacing();
    const qreal size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    QTextBlockFormat format;
    // The factor is turned into a percentage of the font's line spacing, and it is never below 100
    // %. Example: factor 1.55, pixel size 14 and line spacing 17 give 1.55 × 14 / 17 × 100 ≈ 127.6
    // %.
    format.setLineHeight(std::max(100.0, factor * size / spacing * 100), QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor(doc);
    // Selecting the whole document applies the format to every block, not just the first
    // paragraph.
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
}

void chainTabs(const QList<QWidget*>& widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        // Null entries are skipped without breaking the chain, so the widget before a null links
        // straight to the one after it.
        if (!w) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace corvessa
