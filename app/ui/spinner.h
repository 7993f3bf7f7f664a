#pragma once
// The indeterminate circular spinner shown while a list loads. It animates only while visible.
#include "app_theme.h"

#include <QWidget>

class QVariantAnimation;

namespace corvessa {

class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget* parent = nullptr, int size = 36, const QColor& color = Palette::navy);
    QSize sizeHint() const override { return {m_size, m_size}; }
    void setColor(const QColor& color);

    // A page with the spinner centred in it.
    static QWidget* centred(QWidget* parent = nullptr, const QColor& color = Palette::navy);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    int m_size;
    QColor m_color;
    qreal m_phase = 0;
    QVariantAnimation* m_spin;
};

} // namespace corvessa
