/*
 * Builds the memory game view over a game seeded with the pairs and the block index. A card click
 * calls tap. When the game's tap returns true, the view refreshes at once, then after kBusyMs
 * calls settle, refreshes again and reports success to the run if settle says the game finished.
 * refresh copies every card's label, face and matched state from the game into its button.
 * resizeEvent keeps the card box just wide enough for evenly filled, centred lines of cards.
 */
#include "render/games/memory.h"

#include "app_theme.h"
#include "lesson/lesson_run.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <QTimer>
#include <QVBoxLayout>

namespace corvessa {

using namespace activities;

namespace activities {

MemoryCardButton::MemoryCardButton(int position, const QColor& accent, QWidget* parent)
    : PaintedButton(parent), m_position(position), m_accent(accent), m_look(new LookAnimator(this, 120)) {
    setFixedSize(88, 62);
    setProperty("focusRadius", 10);
    // A new card starts face down with no label. No animation runs, because neither face nor
    // matched state changes.
    setState({}, false, false);
}

void MemoryCardButton::setState(const QString& label, bool faceUp, bool matched) {
    // The look animates only when the face or matched state flips and the card is visible. Other
    // updates switch the look at once.
    const bool changed = faceUp != m_faceUp || matched != m_matched;
    m_label = label;
    m_faceUp = faceUp;
    m_matched = matched;
    const Look down{m_accent, m_accent, Qt::white, {}, {}};
    // A face-up card gets a green border once matched and the accent border before that.
    const Look up{Qt::white, matched ? Palette::green : m_accent, Palette::ink, {}, {}};
    m_look->set(faceUp ? up : down, changed && isVisible());
    if (!faceUp) setAccessibleName(QStringLiteral("Carta %1, boca abajo").arg(m_position + 1));
    else setAccessibleName(matched ? label + QStringLiteral(", pareja encontrada") : label);
    update();
}

void MemoryCardButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Look look = m_look->current();
    p.setBrush(look.fill);
    p.setPen(QPen(look.border, 1.5));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 10, 10);
    p.setPen(look.fore);
    if (m_faceUp) {
        QFont f = TextStyles::font(13, QFont::DemiBold);
        const QRect inner = rect().adjusted(4, 4, -4, -4);
        // Long labels shrink before they are cut, so a whole term stays readable on the card.
        for (int size = 13; size >= 9; --size) {
            f.setPixelSize(size);
            const QRect needed = QFontMetrics(f).boundingRect(inner, Qt::AlignCenter | Qt::TextWordWrap, m_label);
            if (needed.height() <= inner.height() && needed.width() <= inner.width()) break;
        }
        p.setFont(f);
        p.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, m_label);
    } else {
        p.setFont(TextStyles::font(26, QFont::Bold));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
    }
}

} // namespace activities

MemoryActivity::MemoryActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Memory& input,
                               QWidget* parent)
    : QWidget(parent), m_blockIndex(blockIndex), m_run(run), m_game(input.pairs, blockIndex) {
    setObjectName(QStringLiteral("MemoryActivity"));
    auto* column = activityColumn(this);
    addLabel(column, labelWordsearch(input.title.isEmpty() ? QStringLiteral("Memoria") : input.title, accent, this));
    if (!input.instructions.isEmpty()) {
        column->addWidget(makeText(input.instructions, TextStyles::font(15), Palette::secondaryGrey, this));
        column->addSpacing(10);
    }
    auto* flow = new FlowBox(8, 8, this);
    for (int i = 0; i < m_game.deck().size(); ++i) {
        auto* card = new MemoryCardButton(i, accent, flow);
        connect(card, &QAbstractButton::clicked, this, [this, i] { tap(i); });
        flow->flow()->addWidget(card);
        m_cards << card;
    }
    // The row is centred: the box takes the width of whole cards (see resizeEvent).
    m_cardBox = flow;
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(flow, 100);
    row->addStretch(1);
    column->addLayout(row);
    column->addSpacing(12);
    m_done = new WrapText(QStringLiteral("¡Encontraste todas las parejas!"), TextStyles::font(15, QFont::Bold), Palette::green, this);
    m_done->setVisible(false);
    column->addWidget(m_done);
    refresh();
}

void MemoryActivity::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // As many cards per line as fit, spread evenly over the lines (8 cards that fit 7 a line go
    // 4 and 4, not 7 and 1), so every line is centred under the others.
    const int step = 88 + 8;
    const int count = std::max(1, int(m_cards.size()));
    // Worked example: at 600 px wide, (600 + 8) / 96 = 6 cards fit. Eight cards then need 2 lines
    // of 4, so the box is 4 × 96 − 8 = 376 px wide. The trailing gap is removed because no gap
    // follows the last card.
    const int fit = std::clamp((width() + 8) / step, 1, count);
    const int lines = (count + fit - 1) / fit;
    const int perLine = (count + lines - 1) / lines;
    const int w = perLine * step - 8;
    // The width is set only when it changes, so a resize that keeps the same balance does not ask
    // for a new layout.
    if (m_cardBox->maximumWidth() != w) m_cardBox->setMaximumWidth(w);
}

bool MemoryActivity::finishedShown() const { return !m_done->isHidden(); }

void MemoryActivity::tap(int card) {
    // When tap returns false, the view only refreshes and no settle or report follows.
    if (!m_game.tap(card)) {
        refresh();
        return;
    }
    refresh();
    // The delay keeps both turned cards in view before settle resolves them. The timer is tied to
    // this widget, so it does not fire after the widget is gone.
    QTimer::singleShot(kBusyMs, this, [this] {
        const bool finished = m_game.settle();
        refresh();
        if (finished) report(m_run, m_blockIndex, true);
    });
}

void MemoryActivity::refresh() {
    const auto& deck = m_game.deck();
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setState(deck[i].label, m_game.isFaceUp(i), m_game.matched().contains(i));
    // The closing line shows whenever the game reports itself complete.
    m_done->setVisible(m_game.complete());
}

} // namespace corvessa
