#pragma once
// One destination of a side rail or a bottom navigation bar: an icon in an indicator pill and
// a label below. Outlined icon when not selected, filled when selected.
#include "ui/app_mark.h"

#include <QPixmap>
#include <QWidget>

namespace corvessa {

class NavDestination : public QWidget {
    Q_OBJECT
public:
    NavDestination(const QString& iconName, const QString& label, QWidget* parent = nullptr);
    void setSelected(bool on);
    bool isSelected() const { return m_selected; }
    QString label() const { return m_label; }
    // The label as a prepared line (see appmark::PreparedLine), in the face and colour of either
    // state; setPreparedLabels takes the two pictures, shown instead of the text where they fit.
    static appmark::PreparedLine preparedLabel(const QString& stem, const QString& label, bool selected);
    void setPreparedLabels(const QPixmap& unselected, const QPixmap& selected);
    QSize sizeHint() const override { return {80, 64}; }
    QSize minimumSizeHint() const override { return {64, 60}; }

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_icon;
    QString m_label;
    bool m_selected = false;
    bool m_hover = false;
    bool m_keyFocus = false;
    QPixmap m_prepared[2]; // unselected, selected
};

} // namespace corvessa
