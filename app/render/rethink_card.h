#pragma once
// A prompt to think about and write, with an optional hint. Nothing is graded or kept: the text
// lives while the lesson stays open.
#include <QColor>
#include <QWidget>

class QPushButton;

namespace corvessa {

class PlainText;
class WritingField;

class RethinkCard : public QWidget {
    Q_OBJECT
public:
    RethinkCard(const QString& prompt, const QString& hint, const QColor& accent, const QColor& background,
                QWidget* parent = nullptr);
    bool hintShown() const { return m_hintShown; }
    WritingField* field() const { return m_field; }
    QPushButton* hintButton() const { return m_hintButton; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void toggleHint();
    QColor m_accent;
    QColor m_background;
    WritingField* m_field;
    QPushButton* m_hintButton = nullptr;
    PlainText* m_hint = nullptr;
    bool m_hintShown = false;
};

// A flat text button in the accent colour with an icon, aligned to the start of its line.
QPushButton* accentTextButton(const QString& text, const QString& icon, const QColor& accent, QWidget* parent);
void setAccentTextButton(QPushButton* button, const QString& text, const QString& icon, const QColor& accent);

} // namespace corvessa
