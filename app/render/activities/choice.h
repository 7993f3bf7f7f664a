#pragma once
// Answering by choosing: lettered options that lock on the first tap, and the reveal with a
// self-assessment for blocks that have no options.
#include "lesson/activity_input.h"
#include "lesson/activity_rules.h"
#include "render/activity_chrome.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace corvessa {

class LessonRun;

namespace activities {

// One lettered option: a round badge with the letter, then the option text.
class ChoiceRow : public PaintedButton {
    Q_OBJECT
public:
    ChoiceRow(int row, const QString& text, const QColor& accent, QWidget* parent = nullptr);
    void setRowLook(activity::RowLook look, bool animate = true);
    activity::RowLook rowLook() const { return m_rowLook; }
    const LookAnimator& look() const { return *m_look; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_letter;
    QColor m_accent;
    activity::RowLook m_rowLook = activity::RowLook::Neutral;
    LookAnimator* m_look;
};

// The full-width outlined "Piénsalo y destapa la respuesta" button.
class RevealButton : public PaintedButton {
    Q_OBJECT
public:
    RevealButton(const QColor& accent, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_accent;
};

} // namespace activities

class ChoiceActivity : public QWidget {
    Q_OBJECT
public:
    ChoiceActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Choice& input,
                   QWidget* parent = nullptr);
    std::optional<int> chosen() const { return m_chosen; }
    QList<activities::ChoiceRow*> rows() const { return m_rows; }

    // Records the first choice and reports it; later calls change nothing.
    void choose(int row);

private:
    int m_blockIndex;
    QPointer<LessonRun> m_run;
    QColor m_accent;
    activity::Choice m_input;
    std::optional<int> m_chosen;
    QVBoxLayout* m_column;
    QList<activities::ChoiceRow*> m_rows;
};

class RevealActivity : public QWidget {
    Q_OBJECT
public:
    enum class SelfAssessment { None, GotIt, NotYet };

    RevealActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Reveal& input,
                   QWidget* parent = nullptr);
    bool revealed() const { return m_revealed; }
    SelfAssessment selfAssessment() const { return m_self; }
    activities::RevealButton* revealButton() const { return m_revealButton; }
    activities::SelfChip* gotItChip() const { return m_gotIt; }
    activities::SelfChip* notYetChip() const { return m_notYet; }

    void reveal();
    // Every call reports again; the latest counts.
    void assess(SelfAssessment value);

private:
    int m_blockIndex;
    QPointer<LessonRun> m_run;
    QColor m_accent;
    activity::Reveal m_input;
    bool m_revealed = false;
    SelfAssessment m_self = SelfAssessment::None;
    QVBoxLayout* m_column;
    activities::RevealButton* m_revealButton = nullptr;
    activities::SelfChip* m_gotIt = nullptr;
    activities::SelfChip* m_notYet = nullptr;
};

} // namespace corvessa
