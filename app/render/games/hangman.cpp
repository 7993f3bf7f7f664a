/*
 * Builds the hangman view over a games::HangmanGame that holds the word, the guesses and the
 * attempts. Clicks on the on-screen keys and typed letters both go through guess. guess asks the
 * game, refreshes the view, and reports to the LessonRun only when the game returns a decision.
 * refresh is where the view reads the game: it rewrites every slot, the attempts line and every
 * key's state. The feedback note is added once, the first time the game is no longer open.
 */
#include "render/games/hangman.h"
#include "ui/accessibility.h"

#include "app_theme.h"
#include "lesson/lesson_run.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace corvessa {

using namespace activities;

namespace activities {

HangmanKey::HangmanKey(const QString& letter, QWidget* parent) : PaintedButton(parent), m_letter(letter) {
    setFixedSize(34, 34);
    setProperty("focusRadius", 7);
    setAccessibleName(QStringLiteral("Letra ") + letter);
}

void HangmanKey::setState(bool guessed, bool inWord, bool open) {
    m_guessed = guessed;
    m_inWord = inWord;
    // A key is disabled once tried or once the game is over. It gets a verdict description only
    // after it has been guessed.
    setEnabled(open && !guessed);
    setAccessibleDescription(!guessed ? QString() : inWord ? QStringLiteral("está en la palabra") : QStringLiteral("no está"));
    update();
}

void HangmanKey::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = Qt::white, border = Palette::hairline;
    // An untried key is white with a hairline border. A tried key turns green when the letter is
    // in the word and red when it is not.
    if (m_guessed && m_inWord) {
        fill = withAlpha(Palette::green, 0.15);
        border = Palette::green;
    } else if (m_guessed) {
        fill = withAlpha(Palette::red, 0.10);
        border = Palette::red;
    }
    p.setBrush(fill);
    p.setPen(QPen(border, 1.2));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), 7, 7);
    p.setFont(TextStyles::font(15, QFont::Bold));
    // Tried letters are drawn faint grey, whatever their verdict, so they stand back from the keys
    // still open.
    p.setPen(m_guessed ? Palette::faintGrey : Palette::ink);
    p.drawText(rect(), Qt::AlignCenter, m_letter);
}

HangmanSlot::HangmanSlot(const QColor& accent, QWidget* parent) : QWidget(parent), m_accent(accent) {
    setFixedSize(30, 38);
}

void HangmanSlot::setLetter(const QString& letter) {
    // refresh sets every slot after every guess, so an unchanged letter skips the repaint.
    if (letter == m_letter) return;
    m_letter = letter;
    update();
}

void HangmanSlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_accent, 2.5, Qt::SolidLine, Qt::RoundCap));
    // The accent underline is always drawn. The letter above it appears only once the slot holds a
    // non-empty letter.
    p.drawLine(QPointF(2, height() - 1.5), QPointF(width() - 2, height() - 1.5));
    if (m_letter.isEmpty()) return;
    p.setFont(TextStyles::font(24, QFont::ExtraBold));
    p.setPen(Palette::ink);
    p.drawText(QRect(0, 0, width(), height() - 4), Qt::AlignCenter, m_letter);
}

} // namespace activities

HangmanActivity::HangmanActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Hangman& input,
                                 QWidget* parent)
    : QWidget(parent), m_blockIndex(blockIndex), m_run(run), m_input(input), m_game(input.word, input.attempts),
      m_column(activityColumn(this)) {
    setObjectName(QStringLiteral("HangmanActivity"));
    // Reachable with Tab so that letters can be typed without touching the on-screen keys.
    setFocusPolicy(Qt::TabFocus);
    access::setRole(this, QAccessible::EditableText); // it takes the letters typed
    setAccessibleName(QStringLiteral("Ahorcado: escribe una letra o elige una tecla"));
    addLabel(m_column, labelWordsearch(input.title.isEmpty() ? QStringLiteral("La palabra misteriosa") : input.title,
                                       accent, this));
    if (!input.clue.isEmpty()) m_column->addWidget(makeText(input.clue, TextStyles::font(15), Palette::secondaryGrey, this));
    m_column->addSpacing(14);
    auto* slotBox = new FlowBox(6, 6, this);
    for (int i = 0; i < m_game.word().size(); ++i) {
        auto* slot = new HangmanSlot(accent, slotBox);
        slotBox->flow()->addWidget(slot);
        m_slots << slot;
    }
    // Each slot takes 36 px (30 wide plus a 6 gap), so a five-letter word is capped at 180 px, and
    // the stretches on both sides centre it.
    slotBox->setMaximumWidth(int(m_slots.size()) * 36);
    auto* slotRow = new QHBoxLayout;
    slotRow->addStretch(1);
    slotRow->addWidget(slotBox, 100);
    slotRow->addStretch(1);
    m_column->addLayout(slotRow);
    m_column->addSpacing(12);
    m_attempts = new WrapText({}, TextStyles::font(14), Palette::secondaryGrey, this);
    m_attempts->setAlignment(Qt::AlignHCenter);
    m_column->addWidget(m_attempts);
    m_column->addSpacing(10);
    auto* keys = new FlowBox(6, 6, this);
    for (const QString& letter : games::hangmanKeys()) {
        auto* key = new HangmanKey(letter, keys);
        connect(key, &QAbstractButton::clicked, this, [this, letter] { guess(letter); });
        keys->flow()->addWidget(key);
        m_keys << key;
    }
    // Keys take 40 px each (34 plus a 6 gap), so the box is capped at the width of 14 keys and the
    // 27 keys wrap onto more lines.
    keys->setMaximumWidth(14 * 40);
    auto* keyRow = new QHBoxLayout;
    keyRow->addStretch(1);
    keyRow->addWidget(keys, 100);
    keyRow->addStretch(1);
    m_column->addLayout(keyRow);
    refresh();
}

QString HangmanActivity::attemptsLine() const { return m_attempts->text(); }

void HangmanActivity::guess(const QString& key) {
    // The game returns a result only when this guess ends it. The view refreshes first, so it
    // shows the final state before the run is told whether the word was won.
    const auto decided = m_game.guess(key);
    refresh();
    if (decided) report(m_run, m_blockIndex, *decided == games::HangmanGame::Result::Won);
}

void HangmanActivity::keyPressEvent(QKeyEvent* e) {
    // Keys held with Ctrl, Alt or Meta are left to the base handler, as is any text keyFor maps to
    // no letter, so shortcuts still work.
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (const auto key = games::HangmanGame::keyFor(e->text())) {
            guess(*key);
            e->accept();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void HangmanActivity::refresh() {
    for (int i = 0; i < m_slots.size(); ++i) m_slots[i]->setLetter(m_game.slot(i));
    m_attempts->setText(QStringLiteral("Intentos que te quedan: %1").arg(m_game.attemptsLeft()));
    // The game is open while it is neither solved nor lost, and keys can be pressed only while it
    // is open.
    const bool open = !m_game.solved() && !m_game.lost();
    for (HangmanKey* key : m_keys) key->setState(m_game.guessed().contains(key->letter()), m_game.inWord(key->letter()), open);
    // Checking m_feedback keeps the note from being added twice, since refresh runs after every
    // guess.
    if (!m_feedback && !open) {
        const bool won = m_game.solved();
        // A win shows the block's explanation, or a default line when it has none. A loss reveals
        // the word.
        const QString text = won ? (m_input.explanation.isEmpty() ? QStringLiteral("¡Palabra descubierta!") : m_input.explanation)
                                 : QStringLiteral("La palabra era «%1».").arg(m_game.word());
        m_feedback = new FeedbackLite(won, text, this);
        addFeedback(m_column, m_feedback, this, 12);
    }
}

} // namespace corvessa
