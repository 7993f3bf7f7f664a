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
class DocumentoView : public QTextEdit {
    Q_OBJECT
public:
    explicit DocumentoView(QWidget* parent = nullptr);
    void setDocumento(const QString& text);
    QString documento() const { return m_text; }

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
    const FieldValues& valores() const { return m_valores; }
    int plantilla() const { return m_plantilla; }
    QString tono() const { return m_tono; }
    // The step headings shown, in order ("1. Elige la plantilla" …).
    QStringList pasos() const;
    // The form inputs of the current template, in form order.
    QList<Campo*> campos() const;
    Campo* campo(const QString& id) const;
    QList<ChoiceChip*> chipsPlantilla() const;
    QList<ChoiceChip*> chipsTono() const;
    // The labels listed in the missing box; empty while the box is hidden.
    QStringList faltantes() const;
    bool faltaVisible() const;
    // The document as shown.
    QString documento() const;
    // The document as it would be copied or saved at `when`.
    QString documentoAl(const QDateTime& when) const;
    // The file name for the current template.
    QString nombreArchivo() const;
    ActionButton* botonCopiar() const { return m_copiar; }
    ActionButton* botonGuardar() const { return m_guardar; }
    ToolPage* page() const { return m_page; }

    void elegirPlantilla(int index);
    void elegirTono(const QString& tone);
    void copiar();
    void guardar();
    // True while something typed has not been saved to a file (typing a value back to what was
    // saved counts as no change).
    bool cambiosSinGuardar() const;
    // The widget before the first of this body in the Tab order (the bar's back button).
    void setTabLead(QWidget* lead);

signals:
    // After a save has finished, ok or not, while the body still exists.
    void guardado(bool ok, const QString& pathOrError);

private:
    const ToolTemplate* actual() const;
    void construirFormulario();
    void actualizarDocumento();
    void actualizarChips();
    void ordenarTab();

    ToolSpec m_tool;
    int m_plantilla = 0;
    QString m_tono;
    FieldValues m_valores;
    FieldValues m_guardados; // the values of the last successful save

    ToolPage* m_page = nullptr;
    ChipRow* m_plantillas = nullptr;
    ChipRow* m_tonos = nullptr;
    QWidget* m_formulario = nullptr;
    QVBoxLayout* m_formLayout = nullptr;
    QWidget* m_falta = nullptr;
    ToolText* m_faltaLista = nullptr;
    DocumentoView* m_documento = nullptr;
    ActionButton* m_copiar = nullptr;
    ActionButton* m_guardar = nullptr;
    QList<Campo*> m_campos;
    QList<ToolText*> m_pasos;
    QPointer<QWidget> m_lead;
};

} // namespace corvessa
