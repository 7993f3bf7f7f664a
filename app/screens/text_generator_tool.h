#pragma once
// The document generator's body: template and tone chips, the form, the missing box and the
// document, with "Copiar" and "Guardar archivo" in the action bar. Typed values live in one
// table shared by every template of the tool, so switching templates keeps them.
#include "data/models.h"
#include "data/result.h"
#include "tools/text_generator.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace corvessa {

class ActionButton;
class ChipRow;
class ChoiceChip;
class ToolPage;
class ToolText;

// _Campo: one form input for a field: its label (" *" when required) over an outlined input —
// a drop-down for a select with options, a multi-line input for a textarea, otherwise one line
// ("Año-mes-día" under a date).
class Campo : public QWidget {
    Q_OBJECT
public:
    Campo(const ToolField& field, const QString& value, QWidget* parent = nullptr);
    const ToolField& field() const { return m_field; }
    QString label() const;
    // The widget that takes the typing (QLineEdit, QPlainTextEdit or QComboBox).
    QWidget* input() const { return m_input; }
    QString text() const;

signals:
    void edited(const QString& id, const QString& text);

private:
    void fitTextArea();
    ToolField m_field;
    QWidget* m_input = nullptr;
    QPlainTextEdit* m_area = nullptr;
    int m_minLines = 0, m_maxLines = 0;
};

// The generated document: selectable monospace text, as tall as its lines at the width given.
class DocumentView : public QTextEdit {
    Q_OBJECT
public:
    explicit DocumentView(QWidget* parent = nullptr);
    void setShownDocument(const QString& text);
    QString shownDocument() const { return m_text; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_text;
    mutable QHash<int, int> m_heights;
};

class GeneradorDeTexto : public QWidget {
    Q_OBJECT
public:
    explicit GeneradorDeTexto(ToolSpec tool, QWidget* parent = nullptr);

    const ToolSpec& tool() const { return m_tool; }
    const FieldValues& values() const { return m_values; }
    int templateIndex() const { return m_templateIndex; }
    QString tone() const { return m_tone; }
    // The step headings shown, in order ("1. Elige la plantilla" …).
    QStringList stepHeadings() const;
    // The form inputs of the current template, in form order.
    QList<Campo*> fieldInputs() const;
    Campo* fieldInput(const QString& id) const;
    QList<ChoiceChip*> templateChips() const;
    QList<ChoiceChip*> toneChips() const;
    // The labels listed in the missing box; empty while the box is hidden.
    QStringList missingLabels() const;
    bool missingShown() const;
    // The document as shown.
    QString shownDocument() const;
    // The document as it would be copied or saved at `when`.
    QString documentAt(const QDateTime& when) const;
    // The file name for the current template.
    QString fileName() const;
    ActionButton* copyButton() const { return m_copyButton; }
    ActionButton* saveButton() const { return m_saveButton; }
    ToolPage* page() const { return m_page; }

    void chooseTemplate(int index);
    void chooseTone(const QString& tone);
    void copy();
    void guardar();
    // True while something typed has not been saved to a file (typing a value back to what was
    // saved counts as no change).
    bool hasUnsavedChanges() const;
    // The widget before the first of this body in the Tab order (the bar's back button).
    void setTabLead(QWidget* lead);

signals:
    // After a save has finished, ok or not, while the body still exists.
    void saved(bool ok, const QString& pathOrError);

private:
    const ToolTemplate* actual() const;
    void buildForm();
    void updateDocument();
    void updateChips();
    void orderTabs();

    ToolSpec m_tool;
    int m_templateIndex = 0;
    QString m_tone;
    FieldValues m_values;
    FieldValues m_savedValues; // the values of the last successful save

    ToolPage* m_page = nullptr;
    ChipRow* m_templateRow = nullptr;
    ChipRow* m_toneRow = nullptr;
    QWidget* m_form = nullptr;
    QVBoxLayout* m_formLayout = nullptr;
    QWidget* m_missingBox = nullptr;
    ToolText* m_missingList = nullptr;
    DocumentView* m_documentView = nullptr;
    ActionButton* m_copyButton = nullptr;
    ActionButton* m_saveButton = nullptr;
    QList<Campo*> m_fieldInputs;
    QList<ToolText*> m_stepHeadings;
    QPointer<QWidget> m_lead;
};

} // namespace corvessa
