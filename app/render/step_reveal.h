#pragma once
// Steps uncovered one at a time. The count shown only grows; nothing is graded.
#include "data/json.h"
#include "lesson/block_fields.h"

#include <QColor>
#include <QWidget>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace corvessa {

class StepReveal : public QWidget {
    Q_OBJECT
public:
    StepReveal(const Json& block, const QColor& accent, QWidget* parent = nullptr);
    int shown() const { return m_shown; }
    int stepCount() const { return int(m_steps.size()); }
    QPushButton* nextButton() const { return m_next; }
    void revealNext();

private:
    void addStep(int index);
    std::vector<RevealStep> m_steps;
    QColor m_accent;
    int m_shown = 0;
    QVBoxLayout* m_stepsColumn;
    QPushButton* m_next = nullptr;
    QWidget* m_lastText = nullptr; // the text of the step uncovered last
};

} // namespace corvessa
