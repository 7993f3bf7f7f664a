#pragma once
// Pieces shared by the two tool bodies (document generator and spreadsheet): the scrolling page,
// wrapped texts, boxes, choice chips, the action bar, and the copy and save actions.
#include "app_theme.h"
#include "data/result.h"
#include "ui/painted_button.h"
#include "ui/scroll_page.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTextDocument>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace corvessa {

// Plain text that wraps at the width it is given (long words break where they must) and reports
// its height for a width, so long scrolling columns size it correctly.
class ToolText : public QWidget {
    Q_OBJECT
public:
    ToolText(const QString& text, const QFont& font, const QColor& color, qreal lineHeight = 1.0, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text; }
    QColor color() const { return m_color; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void rebuild();
    QString m_text;
    QColor m_color;
    qreal m_lineHeight;
    mutable QTextDocument m_doc;
    mutable int m_docWidth = -1;
};

// A rounded box that paints its fill and a hairline border; children go in its layout.
class ToolBox : public QWidget {
    Q_OBJECT
public:
    ToolBox(const QColor& fill, const QColor& border, QWidget* parent = nullptr, int radius = Radii::card);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_fill, m_border;
    int m_radius;
};

// The tool screens' scrolling page: page margins, centred at its maximum width on wide windows,
// and no focus of its own, so Tab goes straight from one input to the next.
class ToolPage : public ScrollPage {
    Q_OBJECT
public:
    explicit ToolPage(int maxWidth, QWidget* parent = nullptr);
};

// A choice chip: selected ones are navy with white text and a check; others white with a hairline
// border. Reachable with Tab; a click, Space, Enter or Return chooses it.
class ChoiceChip : public PaintedButton {
    Q_OBJECT
public:
    explicit ChoiceChip(const QString& text, QWidget* parent = nullptr);
    void setSelected(bool on);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    bool m_selected = false;
    bool m_hover = false;
};

// Chips in a row that wraps onto further lines when the width runs out; hidden chips are skipped.
class ChipRow : public QWidget {
    Q_OBJECT
public:
    explicit ChipRow(QWidget* parent = nullptr);
    void addChip(QWidget* chip);
    void insertChip(int index, QWidget* chip);
    // Hidden chips take no room; call after showing or hiding one.
    void relayout();
    // Removes and deletes every chip.
    void clear();
    QList<QWidget*> chips() const { return m_chips; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(width, false); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    int arrange(int width, bool apply) const;
    QList<QWidget*> m_chips;
};

// A push button of the action bar; Enter and Return press it too.
class ActionButton : public QPushButton {
    Q_OBJECT
public:
    enum Kind { Outlined, Filled };
    ActionButton(Kind kind, const QString& icon, const QString& text, QWidget* parent = nullptr);

protected:
};

// _BarraAcciones: a white bar along the bottom of a tool screen with a hairline top border; its
// buttons sit at the right, 10 pixels apart.
class BarraAcciones : public QWidget {
    Q_OBJECT
public:
    explicit BarraAcciones(QWidget* parent = nullptr);
    ActionButton* addButton(ActionButton::Kind kind, const QString& icon, const QString& text);
    QList<ActionButton*> buttons() const { return m_buttons; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<ActionButton*> m_buttons;
};

// _Intro: nothing (nullptr) for an empty text; otherwise a white rounded box with a hairline
// border holding the text.
QWidget* makeIntro(const QString& text, QWidget* parent);

// A numbered step heading such as "1. Elige la plantilla".
ToolText* makeStepHeading(const QString& text, QWidget* parent);

// Puts the text on the clipboard as plain text and shows the notice in context's window, after
// hiding the notice being shown.
void copiarAlPortapapeles(QWidget* context, const QString& text, const QString& notice);

// Saves the text as <documents>/Ostrevo/<fileName> off the GUI thread. When a file of that name
// is already there, first asks whether to replace it or to save a copy named "<name> (2)",
// "(3)" …; no answer saves nothing. While context still exists it then hides the notice being
// shown and shows "Guardado en <path>" (followed by note, when given) or
// "No se pudo guardar el archivo: <why>", and calls done with the outcome.
void saveToFile(QWidget* context, const QString& fileName, const QString& text,
                    std::function<void(const Result<QString>&)> done = {}, const QString& note = {});
// The same rules for any bytes (a PDF, a text with its byte-order mark).
void saveFile(QWidget* context, const QString& fileName, const QByteArray& text,
              std::function<void(const Result<QString>&)> done = {}, const QString& note = {});

// The notice's addition when required fields are still empty: ". Falta lo obligatorio: a · b",
// or the empty text when nothing is missing.
QString missingNote(const QStringList& missing);

// Sets the distance between baselines of every block to factor × the font's pixel size.
void setLineHeight(QTextDocument* doc, const QFont& font, qreal factor);

// Makes Tab visit the widgets in this order (widgets rebuilt later would otherwise come last).
void chainTabs(const QList<QWidget*>& widgets);

} // namespace corvessa
