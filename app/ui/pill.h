#pragma once
// A small rounded chip with an optional icon and one line of text.
#include "app_theme.h"

#include <QWidget>

namespace corvessa {

struct PillLook {
    QColor background = Palette::page;
    QColor border = Palette::hairline;
    QColor text = Palette::secondaryGrey;
    QColor icon = Palette::secondaryGrey;
    QFont font = TextStyles::font(13, QFont::Medium);
    int radius = -1; // -1: fully rounded ends
    int height = 30;
    int iconSize = 16;
    int padding = 12;
};

class Pill : public QWidget {
    Q_OBJECT
public:
    Pill(const QString& iconName, const QString& text, const PillLook& look = {}, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    QString iconName() const { return m_icon; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
    QString m_text;
    PillLook m_look;
};

} // namespace corvessa
