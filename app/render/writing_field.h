#pragma once
// The white writing area of the study cards: no outline, rounded, as many lines high as its
// text needs between a minimum and a maximum, scrolling beyond that.
#include <QPlainTextEdit>

namespace corvessa {

class WritingField : public QPlainTextEdit {
    Q_OBJECT
public:
    WritingField(const QString& placeholder, int minLines, int maxLines, QWidget* parent = nullptr);
    int visibleLines() const { return m_lines; }
    int lineHeight() const;

protected:
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent*) override;

private:
    void fit();
    int m_minLines;
    int m_maxLines;
    int m_lines = 0;
};

} // namespace corvessa
