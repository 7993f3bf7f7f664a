#pragma once
// A free writing area inside a lesson; nothing is kept once the lesson closes.
#include <QColor>
#include <QWidget>

namespace corvessa {

class WritingField;

class ScratchpadBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int minRows = 4;
    static constexpr int maxRows = 20;
    ScratchpadBox(const QString& title, const QString& placeholder, int rows, const QColor& accent,
                  const QColor& background, QWidget* parent = nullptr);
    WritingField* field() const { return m_field; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_background;
    WritingField* m_field;
};

} // namespace corvessa
