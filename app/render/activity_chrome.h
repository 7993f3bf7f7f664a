#pragma once
// The look every activity shares: the frame around it, the kind label at its top, the result
// box, the check button, the self-assessment chip, and the small painted pieces they are built
// from (wrapping text, tinted boxes, pills, icon buttons, a flow layout).
#include "app_theme.h"
#include "ui/flow_layout.h"
#include "ui/painted_button.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;
class QVariantAnimation;

namespace corvessa {

class LessonRun;

// The white frame around every activity: a 2-pixel border in the area's light colour, radius 16,
// 18 pixels of inner space at the sides, 16 above and 18 below.
class ActivityShell : public QWidget {
    Q_OBJECT
public:
    ActivityShell(QWidget* child, const QColor& frame, QWidget* parent = nullptr);
    QWidget* child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* m_child;
    QColor m_frame;
};

namespace activities {

// Plain text that wraps at the available width (long words break where they must) and reports
// its height for a width, so it behaves in long scrolling columns.
class WrapText : public QWidget {
    Q_OBJECT
public:
    WrapText(const QString& text, const QFont& font, const QColor& colour, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    QColor colour() const { return m_colour; }
    void setText(const QString& text);
    void setColour(const QColor& colour);
    void setAlignment(Qt::Alignment a);
    void setLineHeight(qreal factor); // multiple of the font's line spacing; 1.0 by default

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent*) override;

private:
    QString m_text;
    QColor m_colour;
    Qt::Alignment m_align = Qt::AlignLeft;
    qreal m_lineHeight = 1.0;
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
};

// Text that may carry inline markup (bold, italic, code, written-out line breaks). The one place
// that decides how such text is drawn.
QWidget* makeText(const QString& text, const QFont& font, const QColor& colour, QWidget* parent = nullptr);

// The prompt of an activity: inline markup in a larger semibold style.
QWidget* makePrompt(const QString& text, QWidget* parent = nullptr);

// The activity's kind, upper-cased, small, extra bold, spaced out, in the accent colour.
class Label : public WrapText {
    Q_OBJECT
public:
    Label(const QString& text, const QColor& colour, QWidget* parent = nullptr);
};

// The same look for the word games; an empty text shows "Sopa de letras".
Label* labelWordsearch(const QString& text, const QColor& colour, QWidget* parent = nullptr);

// Adds the label and the 10 pixels under it.
void addLabel(QVBoxLayout* column, Label* label);

// A rounded box with a fill and an optional border; children go in its layout.
class Box : public QWidget {
    Q_OBJECT
public:
    Box(const QColor& fill, const QColor& border, qreal borderWidth, qreal radius, QWidget* parent = nullptr);
    void setColours(const QColor& fill, const QColor& border);
    QColor fill() const { return m_fill; }
    QColor border() const { return m_border; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_fill;
    QColor m_border;
    qreal m_borderWidth;
    qreal m_radius;
};

// The result box after checking: the verdict colour at 7 %, a check or cross icon, the message
// (or "¡Correcto!" / "Todavía no") in bold, and the explanation as inline markup when present.
// It takes keyboard focus so that the verdict is reachable once the check button is gone.
class Feedback : public Box {
    Q_OBJECT
public:
    Feedback(bool correct, const QString& explanation, const QString& message = {}, QWidget* parent = nullptr);
    bool correct() const { return m_correct; }
    QString title() const { return m_title; }

private:
    bool m_correct;
    QString m_title;
};

// The games' result box: tinted background and icon, then the text as inline markup; no title.
class FeedbackLite : public Box {
    Q_OBJECT
public:
    FeedbackLite(bool success, const QString& text, QWidget* parent = nullptr);
    bool success() const { return m_success; }

private:
    bool m_success;
};

// Adds gap pixels and the feedback; moves the keyboard focus onto it when the focus was inside
// `activity` (the pressed button is about to disappear).
void addFeedback(QVBoxLayout* column, QWidget* feedback, QWidget* activity, int gap = 14);

// The filled "Comprobar" button: accent colour when it can be pressed, hairline when disabled.
class CheckButton : public PaintedButton {
    Q_OBJECT
public:
    explicit CheckButton(const QColor& accent, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_accent;
};

// The column an activity lays its parts in: no margins, no spacing (gaps are added explicitly).
QVBoxLayout* activityColumn(QWidget* activity);

// Adds 12 pixels and the button, at the start of its line.
void addCheckButton(QVBoxLayout* column, CheckButton* button);

// Takes a button that has done its job out of the activity's column: hidden at once, deleted on
// the next turn of the loop (it may be the sender of the click being handled), and forgotten.
template <class Button>
void removeButton(QLayout* column, Button*& button) {
    column->removeWidget(button);
    button->hide();
    button->deleteLater();
    button = nullptr;
}

// Colours of one look of a painted control; changes between looks can be animated.
struct Look {
    QColor fill;
    QColor border;
    QColor fore;   // text and icon
    QColor accent; // a second fill (a badge)
    QColor accentFore;
    bool operator==(const Look&) const = default;
};
Look blend(const Look& from, const Look& to, qreal t);

// Holds a control's look and runs the 140-millisecond change from one look to the next.
class LookAnimator : public QObject {
    Q_OBJECT
public:
    LookAnimator(QWidget* owner, int durationMs = 140);
    void set(const Look& look, bool animate = true);
    const Look& target() const { return m_target; }
    Look current() const;

private:
    QWidget* m_owner;
    Look m_from;
    Look m_target;
    qreal m_t = 1.0;
    QVariantAnimation* m_animation;
};

// A wide self-assessment chip: icon and bold label, centred, radius 11. Selected: border in its
// colour, fill at 9 %, icon and label in its colour; otherwise white, hairline border, grey.
class SelfChip : public PaintedButton {
    Q_OBJECT
public:
    SelfChip(const QString& label, const QString& icon, const QColor& colour, QWidget* parent = nullptr);
    void setSelected(bool on);
    bool isSelected() const { return m_selected; }
    const LookAnimator& look() const { return *m_look; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void nextCheckState() override {} // the activity decides what is selected

private:
    QString m_label;
    QString m_icon;
    QColor m_colour;
    bool m_selected = false;
    LookAnimator* m_look;
};

// A pill-shaped chip with a text (radius 20, border 1.4). Its look is set from outside.
class CategoryChip : public PaintedButton {
    Q_OBJECT
public:
    CategoryChip(const QString& text, const QFont& font, QWidget* parent = nullptr);
    void setLook(const Look& look, bool animate = true);
    const LookAnimator& look() const { return *m_look; }
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void nextCheckState() override {}

private:
    QString m_text;
    QFont m_font;
    LookAnimator* m_look;
};

// A round button showing one icon; grey when disabled.
class IconButton : public PaintedButton {
    Q_OBJECT
public:
    IconButton(const QString& icon, const QColor& colour, int size = 34, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
    QColor m_colour;
    int m_size;
};

// Reports a result through the run, when there still is one.
void report(const QPointer<LessonRun>& run, int blockIndex, bool correct);

} // namespace activities
} // namespace corvessa
