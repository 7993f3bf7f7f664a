/*
 * Factory functions for widgets that the catalogue screens share; each returns a new widget owned
 * by the given parent. Two private widget classes do their own painting: a box filled with a
 * rounded rectangle of the card radius, and a one-pixel hairline.
 */
#include "screens/screen_parts.h"

#include "ui/keys.h"
#include "ui/text_label.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvessa {

namespace {

class HeaderBox : public QWidget {
public:
    // Keeps only the fill colour; the children and margins come from the layout that makeHeaderBox
    // sets up.
    HeaderBox(const QColor& background, QWidget* parent) : QWidget(parent), m_background(background) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Only the rounded shape is filled, so the parent's background shows at the corners, and
        // antialiasing smooths their edges.
        shape.addRoundedRect(QRectF(rect()), Radii::card, Radii::card);
        p.fillPath(shape, m_background);
    }

private:
    QColor m_background;
};

class Rule : public QWidget {
public:
    Rule(QWidget* parent, bool vertical) : QWidget(parent) {
        // Only one dimension is fixed, so the layout stretches the rule along the other.
        if (vertical) setFixedWidth(1);
        else setFixedHeight(1);
        // Clicks pass through to whatever lies under the rule.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Palette::hairline); }
};

} // namespace

TextLabel* makeText(const QString& text, const QFont& font, const QColor& color, int maxLines, QWidget* parent) {
    return new TextLabel(text, font, color, maxLines, parent);
}

QPushButton* makeTextButton(const QString& text, QWidget* parent, const QColor& color) {
    auto* b = new QPushButton(text, parent);
    b->setProperty("kind", "text");
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(TextStyles::font(14, QFont::DemiBold));
    // The given colour is used for both the text and the focus border; the hover tint is the same
    // for every colour.
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border-radius: 8px; padding: 6px 10px; }"
                                    "QPushButton:hover { background: rgba(27,36,56,0.06); }"
                                    "QPushButton:focus { border: 2px solid %1; }")
                         .arg(hex(color)));
    enterActivates(b);
    return b;
}

QWidget* makeHeaderBox(const AreaStyle& style, const QString& description, const QString& figures, QWidget* parent) {
    auto* box = new HeaderBox(style.light, parent);
    box->setObjectName(QStringLiteral("HeaderBox"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(22, 20, 22, 20);
    col->setSpacing(10);
    if (!description.isEmpty()) {
        auto* text = makeText(description, TextStyles::font(15), Palette::ink, 0, box);
        text->setObjectName(QStringLiteral("HeaderDescription"));
        text->setLineHeight(1.5);
        col->addWidget(text);
    }
    // The figures line is added even when figures is empty, unlike the description.
    auto* line = makeText(figures, TextStyles::font(14, QFont::Bold), style.main, 0, box);
    line->setObjectName(QStringLiteral("HeaderFigures"));
    col->addWidget(line);
    return box;
}

QWidget* makeDivider(QWidget* parent, bool vertical) { return new Rule(parent, vertical); }

} // namespace corvessa
