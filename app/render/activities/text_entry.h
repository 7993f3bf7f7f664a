#pragma once
// Answers that are typed: a sentence with gaps (or a question with one field), and a number.
#include "lesson/activity_input.h"
#include "render/activity_chrome.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace corvessa {

class LessonRun;

class FillBlankActivity : public QWidget {
    Q_OBJECT
public:
    FillBlankActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::FillBlank& input,
                      QWidget* parent = nullptr);
    bool hasBlanks() const { return m_hasBlanks; }
    QList<QLineEdit*> fields() const { return m_fields; }
    activities::CheckButton* checkButton() const { return m_check; }
    std::optional<bool> verdict() const { return m_verdict; }

    // Judges every field, locks them and reports; does nothing once judged.
    void check();

private:
    void refresh();

    int m_blockIndex;
    QPointer<LessonRun> m_run;
    QColor m_accent;
    activity::FillBlank m_input;
    bool m_hasBlanks = false;
    QList<QLineEdit*> m_fields;
    activities::CheckButton* m_check = nullptr;
    std::optional<bool> m_verdict;
    QVBoxLayout* m_column;
};

class NumericActivity : public QWidget {
    Q_OBJECT
public:
    NumericActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Numeric& input,
                    QWidget* parent = nullptr);
    QLineEdit* field() const { return m_field; }
    activities::CheckButton* checkButton() const { return m_check; }
    std::optional<bool> verdict() const { return m_verdict; }
    // The line under the field that asks for one number; hidden until a check finds none.
    activities::WrapText* hint() const { return m_hint; }

    // Reads the field; a text that is not one number shows the hint and leaves the field open.
    void check();

private:
    void refresh();

    int m_blockIndex;
    QPointer<LessonRun> m_run;
    QColor m_accent;
    activity::Numeric m_input;
    QLineEdit* m_field = nullptr;
    activities::CheckButton* m_check = nullptr;
    QWidget* m_hintLine = nullptr; // the hint with the space above it
    activities::WrapText* m_hint = nullptr;
    std::optional<bool> m_verdict;
    QVBoxLayout* m_column;
};

} // namespace corvessa
