/*
 * Builds the two ungraded study widgets and the buttons they draw. FlashcardsActivity keeps a
 * position and a front/back flag over its own copy of the deck; flip and move change them, and
 * refresh pushes the current card into a single FlashCard, whose taps and arrow keys come back
 * through clicked and step. BranchActivity keeps the id of the current node; choose moves it to a
 * choice's target or back to the first node, and refresh rebuilds one OutlineButton per choice, or
 * a single return button at an end. Neither class calls anything that grades or reports.
 */
#include "render/activities/study.h"

#include "app_theme.h"
#include "render/md_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace corvessa {

using namespace activities;

namespace {

// Shared body style for the card text and the branch node text: 17-pixel text at 1.45 line height,
// in the colour given.
MdStyle cardStyle(const QColor& colour) {
    MdStyle s;
    s.size = 17;
    s.color = colour;
    s.lineHeight = 1.45;
    return s;
}

} // namespace

namespace activities {

// ---- FlashCard ------------------------------------------------------------------------------

FlashCard::FlashCard(const QColor& accent, QWidget* parent)
    : PaintedButton(parent), m_accent(accent), m_look(new LookAnimator(this, 160)) {
    setFocusPolicy(Qt::StrongFocus); // the card is the deck's one control worth reaching first
    // Set to 14, the same corner radius paintEvent draws, so the focus outline follows the card's
    // shape.
    setProperty("focusRadius", 14);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(0);
    m_heading = new WrapText({}, TextStyles::font(11, QFont::ExtraBold), Palette::faintGrey, this);
    column->addWidget(m_heading);
    column->addSpacing(8);
    m_text = new MdText({}, cardStyle(Palette::ink), this);
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents); // a tap on the words turns the card
    m_text->setMinimumHeight(25);
    column->addWidget(m_text);
    column->addSpacing(10);
    m_hint = new WrapText({}, TextStyles::font(12), Palette::faintGrey, this);
    column->addWidget(m_hint);
    // Height-for-width lets the enclosing layout ask heightForWidth, so a long answer makes the
    // card taller instead of being cut.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void FlashCard::display(const activity::Card& card, bool back) {
    // True only when the side really changes; together with isVisible it decides whether the look
    // animates, so the first display from the constructor and a move between fronts set the look
    // at once.
    const bool turned = back != m_back;
    m_back = back;
    m_heading->setText(back ? QStringLiteral("RESPUESTA") : QStringLiteral("PREGUNTA"));
    m_heading->setColour(back ? m_accent : Palette::faintGrey);
    m_text->setText(back ? card.back : card.front);
    m_hint->setText(back ? QStringLiteral("Toca para ver la pregunta") : QStringLiteral("Toca para ver la respuesta"));
    // Back side: accent fill at 8% alpha with a half-alpha accent border; front side: white with
    // the hairline border.
    m_look->set(back ? Look{withAlpha(m_accent, 0.08), withAlpha(m_accent, 0.5), {}, {}, {}}
                     : Look{Qt::white, Palette::hairline, {}, {}, {}},
                turned && isVisible());
    // Gives screen readers the side and the words together, for example "PREGUNTA: " followed by
    // the front text.
    setAccessibleName(m_heading->text() + QStringLiteral(": ") + m_text->plainText());
    setAccessibleDescription(m_hint->text());
    // New text can change the height heightForWidth returns, so the layout must measure again.
    updateGeometry();
}

QString FlashCard::heading() const { return m_heading->text(); }
QString FlashCard::text() const { return m_text->plainText(); }
QString FlashCard::hint() const { return m_hint->text(); }

// Whatever the layout needs at that width, but never under 120; sizeHint asks this at 480 pixels
// wide.
int FlashCard::heightForWidth(int w) const { return std::max(120, layout()->totalHeightForWidth(w)); }
QSize FlashCard::sizeHint() const { return {480, heightForWidth(480)}; }
QSize FlashCard::minimumSizeHint() const { return {160, 120}; }

void FlashCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Look look = m_look->current();
    p.setBrush(look.fill);
    p.setPen(QPen(look.border, 1.5));
    // The 1.5-pixel pen is centred on the path, so the rectangle is inset by half of it (0.75) to
    // keep the whole stroke inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
}

// Left and right arrows become step(-1) and step(+1) and are consumed; any other key goes to
// QAbstractButton's handling, where Space produces the click that turns the card.
void FlashCard::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) {
        emit step(e->key() == Qt::Key_Left ? -1 : 1);
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

// ---- OutlineButton --------------------------------------------------------------------------

OutlineButton::OutlineButton(const QString& label, const QColor& accent, QWidget* parent)
    : PaintedButton(parent), m_label(label), m_accent(accent) {
    setFont(TextStyles::font(15, QFont::DemiBold));
    setProperty("focusRadius", 10);
    setAccessibleName(label);
    // Expanding horizontally so each choice fills the column's width; height-for-width lets a
    // wrapped label make the button taller.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int OutlineButton::heightForWidth(int w) const {
    // Measures the wrapped label in the width minus 16 pixels of padding on each side, but never
    // narrower than 40, then adds 12 pixels above and below. Example: a label wrapping to two
    // 20-pixel lines gives max(44, 40 + 24) = 64.
    const QRect r = fontMetrics().boundingRect(QRect(0, 0, std::max(40, w - 32), 10000), Qt::TextWordWrap, m_label);
    return std::max(44, r.height() + 24);
}
QSize OutlineButton::sizeHint() const { return {400, heightForWidth(400)}; }
QSize OutlineButton::minimumSizeHint() const { return {120, 44}; }

void OutlineButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Fill is 12% accent while pressed, 6% under the mouse, white otherwise.
    p.setBrush(isDown() ? withAlpha(m_accent, 0.12) : underMouse() ? withAlpha(m_accent, 0.06) : QColor(Qt::white));
    p.setPen(QPen(withAlpha(m_accent, 0.55), 1.3));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.65, 0.65, -0.65, -0.65), 10, 10);
    p.setPen(m_accent);
    p.setFont(font());
    // Drawn inside the same 16-pixel side insets heightForWidth measured with, so the wrapping
    // matches the height given.
    p.drawText(rect().adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_label);
}

} // namespace activities

// ---- FlashcardsActivity ---------------------------------------------------------------------

FlashcardsActivity::FlashcardsActivity(const QColor& accent, const activity::Flashcards& input, QWidget* parent)
    : QWidget(parent), m_input(input) {
    setObjectName(QStringLiteral("FlashcardsActivity"));
    auto* column = activityColumn(this);
    // With no cards the card, arrows and counter are never created and stay null; flip and move
    // test the deck before refresh would touch them, and counter() returns an empty string.
    if (input.cards.isEmpty()) return; // an empty deck shows nothing
    addLabel(column, new Label(input.title.isEmpty() ? QStringLiteral("Tarjetas de repaso") : input.title, accent, this));
    m_card = new FlashCard(accent, this);
    // A tap flips the current card; the card's arrow keys move through the deck like the arrow
    // buttons.
    connect(m_card, &QAbstractButton::clicked, this, &FlashcardsActivity::flip);
    connect(m_card, &FlashCard::step, this, &FlashcardsActivity::move);
    column->addWidget(m_card);
    column->addSpacing(10);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_prev = new IconButton(QStringLiteral("arrow_back"), accent, 36, this);
    m_prev->setAccessibleName(QStringLiteral("Tarjeta anterior"));
    m_next = new IconButton(QStringLiteral("arrow_forward"), accent, 36, this);
    m_next->setAccessibleName(QStringLiteral("Tarjeta siguiente"));
    m_counter = new WrapText({}, TextStyles::font(14, QFont::DemiBold), Palette::secondaryGrey, this);
    m_counter->setAlignment(Qt::AlignCenter);
    connect(m_prev, &QAbstractButton::clicked, this, [this] { move(-1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { move(1); });
    row->addStretch(1);
    row->addWidget(m_prev);
    row->addWidget(m_counter);
    row->addWidget(m_next);
    row->addStretch(1);
    column->addLayout(row);
    refresh();
}

QString FlashcardsActivity::counter() const { return m_counter ? m_counter->text() : QString(); }

void FlashcardsActivity::flip() {
    if (m_input.cards.isEmpty()) return;
    m_back = !m_back;
    refresh();
}

void FlashcardsActivity::move(int by) {
    const int to = m_position + by;
    // Steps past either end are ignored: at position 0, move(-1) gives to = -1 and nothing
    // changes. A successful move always shows the new card's front.
    if (m_input.cards.isEmpty() || to < 0 || to >= m_input.cards.size()) return;
    m_position = to;
    m_back = false;
    refresh();
}

void FlashcardsActivity::refresh() {
    m_card->display(m_input.cards[m_position], m_back);
    const int total = int(m_input.cards.size());
    m_counter->setText(QStringLiteral("%1 / %2").arg(m_position + 1).arg(total));
    // Fixed to the width of the widest possible text, total over total, plus 12, so the arrows do
    // not shift as the digits change: with 12 cards it measures "12 / 12" while showing "3 / 12".
    m_counter->setFixedWidth(m_counter->fontMetrics().horizontalAdvance(QStringLiteral("%1 / %1").arg(total)) + 12);
    // Each arrow is disabled at its end of the deck; a single-card deck disables both.
    m_prev->setEnabled(m_position > 0);
    m_next->setEnabled(m_position < total - 1);
}

// ---- BranchActivity -------------------------------------------------------------------------

BranchActivity::BranchActivity(const QColor& accent, const activity::Branch& input, QWidget* parent)
    : QWidget(parent), m_accent(accent), m_input(input) {
    setObjectName(QStringLiteral("BranchActivity"));
    auto* column = activityColumn(this);
    // With no nodes the text and button widgets stay null; currentId, nodeText and choose all test
    // for that before using them.
    if (input.nodes.isEmpty()) return;
    addLabel(column, new Label(input.label, accent, this));
    m_text = new MdText({}, cardStyle(Palette::ink), this);
    m_text->setMinimumHeight(25);
    column->addWidget(m_text);
    column->addSpacing(12);
    m_buttonsBox = new QWidget(this);
    m_buttonsColumn = new QVBoxLayout(m_buttonsBox);
    m_buttonsColumn->setContentsMargins(0, 0, 0, 0);
    m_buttonsColumn->setSpacing(8);
    column->addWidget(m_buttonsBox);
    m_current = input.nodes.first().id;
    refresh();
}

// Linear search by id; the first match wins on duplicate ids, and an id no node has falls back to
// the first node. Callers must ensure the list is not empty.
const activity::BranchNode& BranchActivity::node() const {
    for (const auto& n : m_input.nodes)
        if (n.id == m_current) return n;
    return m_input.nodes.first();
}

QString BranchActivity::currentId() const { return m_input.nodes.isEmpty() ? QString() : node().id; }
QString BranchActivity::nodeText() const { return m_text ? m_text->plainText() : QString(); }

void BranchActivity::choose(int choice) {
    if (m_input.nodes.isEmpty()) return;
    const auto& n = node();
    // A node flagged as an end, or one with no choices, counts as an end: its only button calls
    // choose(0), and any index there returns to the first node.
    const bool end = n.isEnd || n.choices.isEmpty();
    if (end) {
        m_current = m_input.nodes.first().id;
    } else {
        // An index outside the node's choices leaves the walk where it is.
        if (choice < 0 || choice >= n.choices.size()) return;
        m_current = n.choices[choice].target; // an unknown id shows the first node
    }
    // The pressed button goes away with its node: keep the keyboard inside the activity.
    const bool hadFocus = m_buttonsBox->isAncestorOf(QApplication::focusWidget());
    refresh();
    // Focus goes to the first new button, which is the return button at an end.
    if (hadFocus && !m_buttons.isEmpty()) m_buttons.first()->setFocus(Qt::TabFocusReason);
}

void BranchActivity::refresh() {
    const auto& n = node();
    m_text->setText(n.text);
    // The old buttons leave the layout and are hidden at once but deleted later, because choose
    // may be running inside one of those buttons' own clicked signal.
    for (auto* b : m_buttons) {
        m_buttonsColumn->removeWidget(b);
        b->hide();
        b->deleteLater();
    }
    m_buttons.clear();
    const bool end = n.isEnd || n.choices.isEmpty();
    if (end) {
        auto* back = new OutlineButton(QStringLiteral("Volver al inicio del camino"), m_accent, m_buttonsBox);
        connect(back, &QAbstractButton::clicked, this, [this] { choose(0); });
        m_buttons << back;
    } else {
        for (int i = 0; i < n.choices.size(); ++i) {
            auto* b = new OutlineButton(n.choices[i].label, m_accent, m_buttonsBox);
            connect(b, &QAbstractButton::clicked, this, [this, i] { choose(i); });
            m_buttons << b;
        }
    }
    for (auto* b : m_buttons) {
        m_buttonsColumn->addWidget(b);
        // Children added to a widget already on screen must be shown explicitly; before the
        // activity is shown they appear with it.
        if (isVisible()) b->show();
    }
    updateGeometry();
}

} // namespace corvessa
