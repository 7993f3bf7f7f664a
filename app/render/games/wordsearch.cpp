/*
 * Builds the word search screen: one chip per word, a letter grid and a status line. WordGridView
 * only reads the activity's WordsearchGame through a reference and turns clicks and Space or Enter
 * into cellActivated. WordsearchActivity owns that game, passes each activated cell to its tap,
 * reports found words to the lesson run and then repaints chips, status and grid through refresh.
 * For screen readers, an accessibility factory installed once gives the grid a table interface
 * whose cell children are created on demand and registered by index. Because the grid holds a
 * reference, the game must outlive the grid.
 */
#include "render/games/wordsearch.h"

#include "app_theme.h"
#include "lesson/lesson_run.h"
#include "render/activity_chrome.h"
#include "ui/focus_ring.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

namespace corvessa {

using namespace activities;

namespace {

// One cell of the grid as a screen reader sees it: its letter, row and column.
class CellAccessible : public QAccessibleInterface {
public:
    CellAccessible(WordGridView* grid, int cell) : m_grid(grid), m_cell(cell) {}
    int cell() const { return m_cell; }
    // Validity follows the grid's lifetime: the QPointer becomes null when the grid widget is
    // destroyed, and every accessor below then answers with an empty value.
    bool isValid() const override { return !m_grid.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_grid.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        // Only the Name text is given, and it is the same string cellName builds, so a cell reads
        // as its letter, row and column.
        return m_grid && t == QAccessible::Name ? m_grid->cellName(m_cell) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!m_grid) return {};
        const QRect r = m_grid->cellRect(m_cell);
        // cellRect is in the grid's own coordinates, but accessibility expects screen coordinates,
        // so only the top-left corner is mapped to global and the size is kept.
        return QRect(m_grid->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        // A cell reports focus only when it is under the keyboard cursor and the grid itself holds
        // focus.
        s.focused = m_grid && m_grid->hasFocus() && m_grid->cursor() == m_cell;
        return s;
    }

private:
    QPointer<WordGridView> m_grid;
    int m_cell;
};

class GridAccessible : public QAccessibleWidget {
public:
    explicit GridAccessible(WordGridView* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~GridAccessible() override {
        // Each cell interface was registered with QAccessible, so it is released by its id here
        // rather than deleted directly.
        for (auto id : std::as_const(m_ids)) QAccessible::deleteAccessibleInterface(id);
    }
    WordGridView* grid() const { return static_cast<WordGridView*>(widget()); }
    int childCount() const override { return count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= count()) return nullptr;
        // A missing index yields a default id of 0, which this code treats as a cell not yet
        // created; a created cell is looked up by its stored id.
        if (const auto id = m_ids.value(index)) return QAccessible::accessibleInterface(id);
        auto* iface = new CellAccessible(grid(), index);
        m_ids.insert(index, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Only CellAccessible children have an index here; any other interface answers -1.
        const auto* cell = dynamic_cast<const CellAccessible*>(child);
        return cell ? cell->cell() : -1;
    }
    // The focused child is the cursor cell, which matches the child index announce sends with its
    // Focus event.
    QAccessibleInterface* focusChild() const override { return grid()->hasFocus() ? child(grid()->cursor()) : nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Sopa de letras");
        // The description repeats the cursor cell's name, so the table itself also tells where the
        // cursor is.
        if (t == QAccessible::Description) return grid()->cellName(grid()->cursor());
        return QAccessibleWidget::text(t);
    }

private:
    int count() const {
        // The side is recovered from the fixed size: with n = 10, sizeHint is 340 wide, 340 / 34 =
        // 10, so there are 100 children.
        const int side = grid()->sizeHint().width() / WordGridView::kCell;
        return side * side;
    }
    // Mutable because the const child() fills this cache on first request.
    mutable QHash<int, QAccessible::Id> m_ids;
};

QAccessibleInterface* gridFactory(const QString&, QObject* object) {
    // Only WordGridView objects get the table interface; nullptr leaves every other object to
    // other factories.
    if (auto* grid = qobject_cast<WordGridView*>(object)) return new GridAccessible(grid);
    return nullptr;
}

} // namespace

namespace activities {

WordChip::WordChip(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
    setFont(TextStyles::font(14, QFont::DemiBold));
    setAccessibleName(text);
    setAccessibleDescription(QStringLiteral("por encontrar"));
}

void WordChip::setFound(bool found) {
    // An unchanged state returns early, avoiding a repaint and a repeated description change.
    if (found == m_found) return;
    m_found = found;
    setAccessibleDescription(found ? QStringLiteral("encontrada") : QStringLiteral("por encontrar"));
    update();
}

// The text's advance plus 28 px of padding, at a fixed height of 32; paintEvent uses half that
// height as the corner radius, giving a pill shape.
QSize WordChip::sizeHint() const { return {fontMetrics().horizontalAdvance(m_text) + 28, 32}; }

void WordChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(m_found ? withAlpha(Palette::green, 0.10) : QColor(Qt::white));
    p.setPen(QPen(m_found ? Palette::green : Palette::hairline, 1.4));
    const qreal radius = height() / 2.0;
    // The inset is half the 1.4 px pen, so the whole stroke stays inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7), radius, radius);
    QFont f = font();
    f.setStrikeOut(m_found);
    p.setFont(f);
    p.setPen(m_found ? Palette::green : Palette::ink);
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

WordGridView::WordGridView(const games::WordsearchGame& game, const QColor& accent, QWidget* parent)
    : QWidget(parent), m_game(game), m_accent(accent) {
    // The static is initialised once per process, so the first grid constructed installs the
    // factory and later grids skip it.
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The grid is fixed at n × 34 pixels on each side; cellRect and the mouse mapping both assume
    // cells of exactly kCell.
    setFixedSize(sizeHint());
    // The focus ring is placed around the cursor cell, not the whole widget, and is moved each
    // time the cursor moves.
    FocusRing::setFocusPart(this, cellRect(m_cursor), 4);
}

QSize WordGridView::sizeHint() const { return {m_game.n() * kCell, m_game.n() * kCell}; }

QRect WordGridView::cellRect(int cell) const {
    const int n = m_game.n();
    if (cell < 0 || cell >= n * n) return {};
    // Cells are numbered row by row: with n = 10, cell 23 is column 3, row 2, so its rect is (102,
    // 68, 34, 34).
    return {(cell % n) * kCell, (cell / n) * kCell, kCell, kCell};
}

QString WordGridView::cellName(int cell) const {
    const int n = m_game.n();
    if (cell < 0 || cell >= n * n) return {};
    // Rows and columns are shown from 1: with n = 10, cell 23 reads as fila 3, columna 4.
    QString name = QStringLiteral("%1, fila %2, columna %3").arg(m_game.grid().letters.at(cell)).arg(cell / n + 1).arg(cell % n + 1);
    if (m_game.start() == cell && !m_game.end()) name += QStringLiteral(", primera letra marcada");
    else if (m_game.foundCells().contains(cell)) name += QStringLiteral(", parte de una palabra encontrada");
    return name;
}

void WordGridView::moveCursorTo(int cell) {
    const int n = m_game.n();
    // An out-of-range cell or the current one changes nothing, so there is no repaint and no
    // repeated announcement.
    if (cell < 0 || cell >= n * n || cell == m_cursor) return;
    m_cursor = cell;
    FocusRing::setFocusPart(this, cellRect(m_cursor), 4);
    update();
    announce();
}

void WordGridView::announce() {
    // Announces only while the grid has focus and an assistive client is active.
    if (!hasFocus() || !QAccessible::isActive()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    // The child number is the cell index, matching GridAccessible's numbering of its children.
    event.setChild(m_cursor);
    QAccessible::updateAccessibility(&event);
}

void WordGridView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int n = m_game.n();
    const QFont normal = TextStyles::font(17, QFont::DemiBold);
    const QFont found = TextStyles::font(17, QFont::ExtraBold);
    for (int cell = 0; cell < n * n; ++cell) {
        const QRectF r = cellRect(cell);
        QColor fill = Qt::white;
        QColor letter = Palette::ink;
        bool bold = false;
        if (m_game.foundCells().contains(cell)) {
            fill = withAlpha(Palette::green, 0.16);
            letter = Palette::darkGreen;
            bold = true;
        }
        // A marked cell's selection tint replaces the green fill of a found cell, turning red when
        // the game reports the selection wrong; the letter keeps its found colour and weight.
        if (m_game.start() == cell || m_game.end() == cell)
            fill = m_game.wrong() ? withAlpha(Palette::red, 0.20) : withAlpha(m_accent, 0.25);
        // White goes down first so the translucent fills blend with white rather than with
        // whatever lies behind the widget.
        p.fillRect(r, Qt::white);
        p.fillRect(r, fill);
        p.setPen(QPen(Palette::track, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        p.setFont(bold ? found : normal);
        p.setPen(letter);
        p.drawText(r, Qt::AlignCenter, m_game.grid().letters.at(cell));
    }
}

void WordGridView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint at = e->position().toPoint();
    // Integer division turns pixels into a cell: a press at (70, 40) falls in column 2, row 1.
    const int column = at.x() / kCell, row = at.y() / kCell;
    const int n = m_game.n();
    if (column < 0 || row < 0 || column >= n || row >= n) return;
    // The cursor is set directly rather than through moveCursorTo, so nothing is announced here;
    // the activity's refresh after the tap repaints the grid.
    m_cursor = row * n + column;
    FocusRing::setFocusPart(this, cellRect(m_cursor), 4);
    emit cellActivated(m_cursor);
}

void WordGridView::keyPressEvent(QKeyEvent* e) {
    const int n = m_game.n();
    const int row = m_cursor / n, column = m_cursor % n;
    switch (e->key()) {
    // The arrow keys stop at the grid's edges and never wrap to the next row or column.
    case Qt::Key_Left: if (column > 0) moveCursorTo(m_cursor - 1); break;
    case Qt::Key_Right: if (column < n - 1) moveCursorTo(m_cursor + 1); break;
    case Qt::Key_Up: if (row > 0) moveCursorTo(m_cursor - n); break;
    case Qt::Key_Down: if (row < n - 1) moveCursorTo(m_cursor + n); break;
    // Home and End jump to the first and last cell of the current row.
    case Qt::Key_Home: moveCursorTo(row * n); break;
    case Qt::Key_End: moveCursorTo(row * n + n - 1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: emit cellActivated(m_cursor); break;
    // Other keys, such as Tab, go to QWidget and return before the accept below.
    default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}

void WordGridView::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    update();
    // When focus arrives, the cursor cell is announced, so a screen reader names the cell
    // immediately.
    announce();
}

void WordGridView::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update();
}

} // namespace activities

WordsearchActivity::WordsearchActivity(int blockIndex, LessonRun* run, const QColor& accent,
                                       const activity::Wordsearch& input, int seedIndex, QWidget* parent)
    : QWidget(parent), m_blockIndex(blockIndex), m_run(run), m_accent(accent), m_game(input.words, seedIndex) {
    setObjectName(QStringLiteral("WordsearchActivity"));
    auto* column = activityColumn(this);
    addLabel(column, labelWordsearch(input.title, accent, this));
    auto* chips = new FlowBox(8, 8, this);
    for (const QString& word : input.words) {
        // There is one chip per word in input order; refresh later matches each chip to the game
        // by its text.
        auto* chip = new WordChip(word, chips);
        chips->flow()->addWidget(chip);
        m_chips << chip;
    }
    column->addWidget(chips);
    column->addSpacing(12);
    m_grid = new WordGridView(m_game, accent, this);
    // Mouse presses and Space or Enter both arrive through this signal, so they share a single
    // path into the game.
    connect(m_grid, &WordGridView::cellActivated, this, &WordsearchActivity::tap);
    column->addWidget(m_grid, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    m_status = new WrapText({}, TextStyles::font(14), Palette::secondaryGrey, this);
    column->addWidget(m_status);
    refresh();
}

QString WordsearchActivity::status() const { return m_status->text(); }

void WordsearchActivity::tap(int t) {
    const auto outcome = m_game.tap(t);
    if (outcome.found) {
        // Each found word is reported together with whether it completed the puzzle.
        report(m_run, m_blockIndex, outcome.complete);
        // The selection stays a moment so the learner sees which line was taken. A new first
        // letter tapped in the meantime is the learner's next move and is left alone.
        QTimer::singleShot(700, this, [this, start = m_game.start(), end = m_game.end()] {
            // The timer uses this widget as its context, so it is dropped if the activity goes
            // first, and it clears the selection only if it is still the one that found the word.
            if (m_game.start() != start || m_game.end() != end) return;
            m_game.clearSelection();
            refresh();
        });
    }
    // The immediate refresh shows the tap's result; the delayed clear refreshes again.
    refresh();
}

void WordsearchActivity::refresh() {
    // Chips are looked up by text, so repeated words in the input would always show the same
    // state.
    for (WordChip* chip : m_chips) chip->setFound(m_game.chipFound(chip->text()));
    const bool done = m_game.complete();
    m_status->setText(done ? QStringLiteral("¡Encontraste todas las palabras!")
                           : QStringLiteral("Toca la primera letra y luego la última de cada palabra."));
    m_status->setColour(done ? Palette::green : Palette::secondaryGrey);
    // The grid reads the game directly and has no change signal, so it has to be told to repaint
    // here.
    m_grid->update();
}

} // namespace corvessa
