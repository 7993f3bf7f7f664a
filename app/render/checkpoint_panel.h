#pragma once
// The panel after the last block: how far the user got over the graded blocks and, once all are
// answered, the share of right answers against the pass mark, with "Volver a intentar" when it is
// not reached. Redrawn on every report to the run.
#include "lesson/checkpoint.h"

#include <QColor>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QLabel;
class QPushButton;

namespace corvessa {

class LessonRun;
class PlainText;
class ProgressBar;

class CheckpointPanel : public QWidget {
    Q_OBJECT
public:
    CheckpointPanel(const CheckpointConfig& config, QSet<int> gradedIndices, LessonRun* run, const QColor& main,
                    const QColor& light, QWidget* parent = nullptr);

    CheckpointFigures figures() const;
    // The lines as shown (empty when a line is not shown), for tests and accessibility.
    QStringList shownLines() const;
    QColor resultColor() const;
    // "Volver a intentar", shown while the finished checkpoint is not passed.
    QPushButton* retryButton() const { return m_retry; }

signals:
    // The person asked to answer the lesson's activities again.
    void retryRequested();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();

    CheckpointConfig m_config;
    QSet<int> m_graded;
    QPointer<LessonRun> m_run;
    QColor m_main;
    PlainText* m_title;
    PlainText* m_readingOnly;
    ProgressBar* m_bar;
    PlainText* m_progress;
    PlainText* m_missing;
    QWidget* m_resultBox;
    PlainText* m_percent;
    PlainText* m_message;
    PlainText* m_passMark;
    QPushButton* m_retry;
};

} // namespace corvessa
