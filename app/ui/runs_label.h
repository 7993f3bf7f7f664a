#pragma once
// One line made of runs in different fonts and colours, all on a shared baseline (a big figure
// followed by small words, a bold count followed by its unit).
#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

namespace corvessa {

struct TextRun {
    QString text;
    QFont font;
    QColor color;
    qreal spaceBefore = 0; // extra room before the run, in pixels
};

class RunsLabel : public QWidget {
    Q_OBJECT
public:
    explicit RunsLabel(const QList<TextRun>& runs, QWidget* parent = nullptr);
    void setRuns(const QList<TextRun>& runs);
    // The runs' texts joined, as a reader sees them.
    QString text() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<TextRun> m_runs;
};

} // namespace corvessa
