#pragma once
// A typeset formula: fractions, subscripts and superscripts drawn from nested boxes whose sizes
// shrink with nesting. The top-level tokens flow left to right, centred, wrapping onto new lines.
#include "lesson/visual_fields.h"

#include <QWidget>

class QPainter;

namespace corvessa {

class FormulaView : public QWidget {
    Q_OBJECT
public:
    explicit FormulaView(std::vector<MathBox> tokens, QWidget* parent = nullptr);
    const std::vector<MathBox>& tokens() const { return m_tokens; }
    // The drawn size of one box.
    static QSizeF measure(const MathBox& box);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<MathBox> m_tokens;
    std::vector<QSizeF> m_sizes;
};

} // namespace corvessa
