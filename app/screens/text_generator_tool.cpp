/*
 * Builds the body of a document-generator tool: a form of Campo inputs, a DocumentView showing the
 * composed text, and the GeneradorDeTexto widget that assembles the steps, the chips, the missing
 * box and the action bar. Each Campo emits edited(id, text). GeneradorDeTexto stores that value in
 * m_values under the field id and calls updateDocument, which recomposes the text and refreshes
 * both the missing box and the view. Choosing another template deletes the old Campo widgets and
 * builds new ones from the same m_values, so a field id shared by two templates keeps its value.
 * Every rebuild runs buildForm, updateChips, updateDocument, then orderTabs, because the Tab chain
 * needs the new inputs. A successful save keeps a snapshot of the values, and hasUnsavedChanges
 * compares the current values with it.
 */
#include "screens/text_generator_tool.h"

#include "screens/tool_parts.h"
#include "tools/file_names.h"
#include "ui/icon.h"

#include <QComboBox>
#include <QPainter>
#include <QStyle>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <memory>

namespace corvessa {

namespace {

// Background and border of the warm frame around the missing-box list built in the constructor.
const QColor warmBackground{0xFB, 0xF3, 0xE7};
const QColor warmBorder{0xEB, 0xD9, 0xBC};

// Column width handed to ToolPage; the document and form share this column.
constexpr int generatorColumnWidth = 860;
constexpr int fieldGap = 12;
constexpr int documentFontPx = 13;
constexpr qreal documentLineHeight = 1.55;
// Used only when a textarea's filas is below 1: the area starts at 3 lines and grows to at most 4
// before it scrolls.
constexpr int areaDefaultLines = 3;
constexpr int areaGrowLines = 4;

// A drop-down with our own chevron, its hint in faint grey while nothing is chosen, and that
// leaves the wheel to the page unless it has the focus, so scrolling a long form never changes a
// choice by accident.
class FieldCombo : public QComboBox {
public:
    explicit FieldCombo(QWidget* parent) : QComboBox(parent) {
        // Keeps the vacio property in step with every change of selection, including a change back
        // to -1.
        connect(this, &QComboBox::currentIndexChanged, this, [this] { markEmpty(); });
    }
    void markEmpty() {
        const bool empty = currentIndex() < 0;
        // The first call always sets the property, because it is not yet valid. Later calls skip
        // the restyle when the state has not changed.
        if (property("vacio").toBool() == empty && property("vacio").isValid()) return;
        setProperty("vacio", empty);
        // Unpolish and polish make the stylesheet re-read the dynamic property, so the
        // [vacio="true"] colour rule takes effect.
        style()->unpolish(this);
        style()->polish(this);
    }

protected:
    void wheelEvent(QWheelEvent* event) override {
        // An ignored wheel event goes on to the parent, so an unfocused drop-down lets the page
        // scroll.
        if (hasFocus()) QComboBox::wheelEvent(event);
        else event->ignore();
    }
    void paintEvent(QPaintEvent* event) override {
        // The stylesheet hides Qt's own arrow (down-arrow image none), so the chevron is drawn
        // over the base painting. It sits 10px in from the right and is centred: for a height of
        // 40, the 22px icon starts at y 9.
        QComboBox::paintEvent(event);
        QPainter p(this);
        const int size = 22;
        p.drawPixmap(width() - size - 10, (height() - size) / 2,
                     icons::pixmap(QStringLiteral("expand_more"), size, Palette::secondaryGrey, false, devicePixelRatioF()));
    }
};

// Drop-downs of the form: the chevron is painted by FieldCombo, the popup list matches the page.
QString formStyle() {
    // The padding-right of 38px leaves room for the 22px chevron drawn 10px from the edge. %1
    // colours the hint while nothing is chosen.
    return QStringLiteral("QComboBox { padding-right: 38px; }"
                          "QComboBox[vacio=\"true\"] { color: %1; }"
                          "QComboBox::drop-down { border: none; width: 36px; }"
                          "QComboBox::down-arrow { image: none; width: 0; height: 0; }"
                          "QComboBox QAbstractItemView { background: white; color: %2; border: 1px solid %3;"
                          " selection-background-color: %4; selection-color: %2; outline: none; padding: 4px; }")
        .arg(hex(Palette::faintGrey), hex(Palette::ink), hex(Palette::hairline), hex(Palette::track));
}

} // namespace

// ---- Campo ----

Campo::Campo(const ToolField& field, const QString& value, QWidget* parent) : QWidget(parent), m_field(field) {
    setObjectName(QStringLiteral("Campo"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    // With an empty label, no label widget is added and the accessible name falls back to the
    // field id.
    const QString labelText = label();
    if (!labelText.isEmpty()) col->addWidget(new ToolText(labelText, TextStyles::font(14, QFont::DemiBold), Palette::ink, 1.0, this));

    const QString hint = field.pista;
    // A list field with no options falls through to the other branches and usually ends up as a
    // one-line input.
    if (field.esLista() && !field.opciones.isEmpty()) {
        auto* combo = new FieldCombo(this);
        combo->addItems(field.opciones);
        combo->setPlaceholderText(hint.isEmpty() ? QStringLiteral("Elige una opción") : hint);
        // An empty value, or one not among the options (indexOf gives -1), leaves nothing chosen,
        // so the placeholder shows.
        combo->setCurrentIndex(value.isEmpty() ? -1 : int(field.opciones.indexOf(value)));
        combo->markEmpty();
        combo->setFocusPolicy(Qt::StrongFocus);
        // The connection is made after the starting index is set, so loading a value emits
        // nothing. Only real choices are reported. A drop to -1 emits nothing, so m_values keeps
        // the old choice.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo](int index) {
            if (index >= 0) emit edited(m_field.id, combo->itemText(index));
        });
        m_input = combo;
    } else if (field.esArea() && field.filas != 1) {
        m_area = new QPlainTextEdit(this);
        m_area->setTabChangesFocus(true);
        m_area->setPlaceholderText(hint);
        m_area->setPlainText(value);
        m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A positive filas fixes the height and is capped at 40: filas 6 gives 6 and 6, filas 100
        // gives 40 and 40. filas 0 gives 3 growing to 4.
        m_minLines = field.filas >= 1 ? int(std::min<std::int64_t>(field.filas, 40)) : areaDefaultLines;
        m_maxLines = field.filas >= 1 ? m_minLines : areaGrowLines;
        // Refits before emitting, so the new height is set when the document recomputes. The text
        // was loaded before this connection, so the initial value emits nothing.
        connect(m_area, &QPlainTextEdit::textChanged, this, [this] {
            fitTextArea();
            emit edited(m_field.id, m_area->toPlainText());
        });
        m_input = m_area;
    } else {
        auto* line = new QLineEdit(this);
        line->setPlaceholderText(hint);
        line->setText(value);
        // Connected after setText, so the starting value is not reported as an edit.
        connect(line, &QLineEdit::textChanged, this, [this](const QString& text) { emit edited(m_field.id, text); });
        m_input = line;
    }
    m_input->setObjectName(QStringLiteral("CampoEntrada"));
    m_input->setAccessibleName(labelText.isEmpty() ? field.id : labelText);
    col->addWidget(m_input);
    // Only the type string "date" gets the format hint under its input.
    if (field.tipo == QLatin1String("date"))
        col->addWidget(new ToolText(QStringLiteral("Año-mes-día"), TextStyles::font(12), Palette::faintGrey, 1.0, this));
    // Sizes the area for its starting text; later fits happen on each textChanged.
    if (m_area) fitTextArea();
}

QString Campo::label() const {
    return m_field.requerido ? m_field.etiqueta + QStringLiteral(" *") : m_field.etiqueta;
}

QString Campo::text() const {
    // Checks the line edit first, then the area, and last the drop-down, which gives an empty
    // string while nothing is chosen.
    if (auto* line = qobject_cast<QLineEdit*>(m_input)) return line->text();
    if (m_area) return m_area->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(m_input)) return combo->currentIndex() >= 0 ? combo->currentText() : QString();
    return {};
}

// Exactly "filas" lines, or 3 lines that grow to 4 with the text.
void Campo::fitTextArea() {
    // Polishing first lets the stylesheet font apply before lineSpacing is measured.
    m_area->ensurePolished();
    int lines = m_minLines;
    if (m_maxLines > m_minLines) {
        // A QPlainTextEdit document reports its height in lines. For example, text wrapping to 5
        // lines gives clamp(5, 3, 4) = 4, and the rest scrolls.
        const int used = int(std::ceil(m_area->document()->size().height()));
        lines = std::clamp(used, m_minLines, m_maxLines);
    }
    const int lineStep = QFontMetrics(m_area->font()).lineSpacing();
    // Adds the frame on both sides and the document margin above and below, plus 2. With
    // lineSpacing 20, frame 1 and margin 4, three lines give 60 + 12 = 72.
    const int chrome = m_area->frameWidth() * 2 + int(2 * m_area->document()->documentMargin()) + 2;
    m_area->setFixedHeight(lines * lineStep + chrome);
}

// ---- DocumentView ----

DocumentView::DocumentView(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QStringLiteral("Documento"));
    setAccessibleName(QStringLiteral("Documento"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    setAcceptRichText(false);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    // No scroll bars are needed because heightForWidth makes the view as tall as its text.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setFont(TextStyles::mono(documentFontPx));
    // The document's default font must match, because heightForWidth measures a clone of this
    // document.
    document()->setDefaultFont(font());
    setStyleSheet(QStringLiteral("QTextEdit#Documento { background: transparent; border: 1.5px solid transparent; border-radius: 8px;"
                                 " padding: 0; color: %1; }"
                                 "QTextEdit#Documento:focus { border-color: %2; }")
                      .arg(hex(Palette::ink), hex(Palette::navy)));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Makes enclosing layouts ask heightForWidth, so the box grows with wrapped lines.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void DocumentView::setShownDocument(const QString& text) {
    // Identical text is skipped, so a recompose that changes nothing keeps the selection and the
    // height cache.
    if (text == m_text) return;
    m_text = text;
    setPlainText(text);
    setLineHeight(document(), font(), documentLineHeight);
    // Cached heights belong to the old text and are dropped.
    m_heights.clear();
    // Asks the layout to query the height again for the new text.
    updateGeometry();
}

int DocumentView::heightForWidth(int width) const {
    // Heights are cached per width in a mutable hash, because layouts call this often within one
    // const pass.
    const auto cached = m_heights.constFind(width);
    if (cached != m_heights.constEnd()) return *cached;
    const int chrome = frameWidth() * 2;
    // Lays out a clone at the asked width, so the shown document is not reflowed.
    std::unique_ptr<QTextDocument> doc(document()->clone());
    // Keeps the text width at least 1 even when width is smaller than the frame.
    doc->setTextWidth(std::max(1, width - chrome));
    const int h = int(std::ceil(doc->size().height())) + chrome;
    m_heights.insert(width, h);
    return h;
}

// Measures at no less than 400 wide, so the hint is reasonable before the view gets its real
// width.
QSize DocumentView::sizeHint() const { return {400, heightForWidth(std::max(width(), 400))}; }

QSize DocumentView::minimumSizeHint() const { return {120, 40}; }

void DocumentView::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // The internal scroll can drift when the height lags a width change, so each resize returns
    // the view to the top.
    verticalScrollBar()->setValue(0);
}

// ---- GeneradorDeTexto ----

GeneradorDeTexto::GeneradorDeTexto(ToolSpec tool, QWidget* parent) : QWidget(parent), m_tool(std::move(tool)) {
    setObjectName(QStringLiteral("GeneradorDeTexto"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // With no templates, only the message is shown and the constructor returns. m_page and the
    // other parts stay null, which the guards in the other methods check.
    if (m_tool.templates.isEmpty()) {
        auto* none = new ToolText(QStringLiteral("Esta herramienta no trae plantillas."), TextStyles::body(), Palette::secondaryGrey, 1.0, this);
        none->setObjectName(QStringLiteral("SinPlantillas"));
        outer->addStretch(1);
        outer->addWidget(none, 0, Qt::AlignHCenter);
        outer->addStretch(1);
        return;
    }
    // The first tone is the default; with no tones m_tone stays empty.
    if (!m_tool.tones.isEmpty()) m_tone = m_tool.tones.first();

    m_page = new ToolPage(generatorColumnWidth, this);
    outer->addWidget(m_page, 1);
    QVBoxLayout* col = m_page->column();
    QWidget* page = m_page->columnWidget();

    if (QWidget* intro = makeIntro(m_tool.intro, page)) {
        col->addSpacing(Gap::s);
        col->addWidget(intro);
    }
    int number = 0;
    auto addStep = [&](const QString& title) {
        // The first heading gets the small gap only when there is no intro; every other heading
        // gets 26px. With one template and two tones, the steps read "1. Elige el tono", "2. Llena
        // los campos" and "3. El documento".
        col->addSpacing(number == 0 && m_tool.intro.isEmpty() ? Gap::s : 26);
        auto* heading = makeStepHeading(QStringLiteral("%1. %2").arg(++number).arg(title), page);
        m_stepHeadings << heading;
        col->addWidget(heading);
        col->addSpacing(10);
    };

    // A single template needs no choice, so that step and its chips are left out. Tones follow the
    // same rule below.
    if (m_tool.templates.size() >= 2) {
        addStep(QStringLiteral("Elige la plantilla"));
        m_templateRow = new ChipRow(page);
        m_templateRow->setObjectName(QStringLiteral("Plantillas"));
        for (int i = 0; i < m_tool.templates.size(); ++i) {
            auto* chip = new ChoiceChip(m_tool.templates.at(i).titulo);
            // The chip index is captured by value, which matches the template order used by
            // updateChips.
            connect(chip, &QAbstractButton::clicked, this, [this, i] { chooseTemplate(i); });
            m_templateRow->addChip(chip);
        }
        col->addWidget(m_templateRow);
    }
    if (m_tool.tones.size() >= 2) {
        addStep(QStringLiteral("Elige el tono"));
        m_toneRow = new ChipRow(page);
        m_toneRow->setObjectName(QStringLiteral("Tonos"));
        for (const QString& tone : std::as_const(m_tool.tones)) {
            auto* chip = new ChoiceChip(tone);
            connect(chip, &QAbstractButton::clicked, this, [this, tone] { chooseTone(tone); });
            m_toneRow->addChip(chip);
        }
        col->addWidget(m_toneRow);
    }

    addStep(QStringLiteral("Llena los campos"));
    auto* hint = new ToolText(QStringLiteral("Lo que dejes vacío no se rellena: el documento lo dirá. El asterisco marca lo obligatorio."),
                              TextStyles::font(14), Palette::secondaryGrey, 1.4, page);
    col->addWidget(hint);
    col->addSpacing(14);
    m_form = new QWidget(page);
    m_form->setObjectName(QStringLiteral("Formulario"));
    m_form->setStyleSheet(formStyle());
    m_formLayout = new QVBoxLayout(m_form);
    m_formLayout->setContentsMargins(0, 0, 0, 0);
    m_formLayout->setSpacing(fieldGap);
    col->addWidget(m_form);

    addStep(QStringLiteral("El documento"));
    // The missing box brings its own space below, so a hidden box leaves no gap.
    m_missingBox = new QWidget(page);
    m_missingBox->setObjectName(QStringLiteral("FaltaLoObligatorio"));
    auto* missingOuter = new QVBoxLayout(m_missingBox);
    // The 12px bottom margin lives inside the box, so hiding it removes the gap too.
    missingOuter->setContentsMargins(0, 0, 0, 12);
    auto* missingFrame = new ToolBox(warmBackground, warmBorder, m_missingBox);
    auto* missingColumn = new QVBoxLayout(missingFrame);
    missingColumn->setContentsMargins(18, 12, 18, 14);
    missingColumn->setSpacing(4);
    missingColumn->addWidget(new ToolText(QStringLiteral("Falta lo obligatorio"), TextStyles::font(14, QFont::ExtraBold), Palette::amber, 1.0, missingFrame));
    m_missingList = new ToolText(QString(), TextStyles::font(14), Palette::secondaryGrey, 1.4, missingFrame);
    missingColumn->addWidget(m_missingList);
    missingOuter->addWidget(missingFrame);
    col->addWidget(m_missingBox);

    auto* docBox = new ToolBox(Palette::white, Palette::hairline, page);
    docBox->setObjectName(QStringLiteral("DocumentoCaja"));
    auto* docCol = new QVBoxLayout(docBox);
    docCol->setContentsMargins(14, 12, 14, 12);
    m_documentView = new DocumentView(docBox);
    docCol->addWidget(m_documentView);
    col->addWidget(docBox);
    col->addStretch(1);

    // The bar is added to the outer layout, outside the scrolled page, so it stays below it.
    auto* bar = new BarraAcciones(this);
    m_copyButton = bar->addButton(ActionButton::Outlined, QStringLiteral("content_copy"), QStringLiteral("Copiar"));
    m_saveButton = bar->addButton(ActionButton::Filled, QStringLiteral("save"), QStringLiteral("Guardar archivo"));
    connect(m_copyButton, &QPushButton::clicked, this, &GeneradorDeTexto::copy);
    connect(m_saveButton, &QPushButton::clicked, this, &GeneradorDeTexto::guardar);
    outer->addWidget(bar);

    // buildForm must come before orderTabs, which chains the new inputs. updateChips marks the
    // starting template and tone.
    buildForm();
    updateChips();
    updateDocument();
    orderTabs();
}

const ToolTemplate* GeneradorDeTexto::actual() const {
    if (m_tool.templates.isEmpty()) return nullptr;
    // The clamp keeps any stored index inside the list; null only when there are no templates.
    return &m_tool.templates.at(std::clamp(m_templateIndex, 0, int(m_tool.templates.size()) - 1));
}

void GeneradorDeTexto::chooseTemplate(int index) {
    // Out-of-range or repeated indexes do nothing, so re-clicking the current chip does not
    // rebuild the form.
    if (m_tool.templates.isEmpty() || index < 0 || index >= m_tool.templates.size() || index == m_templateIndex) return;
    m_templateIndex = index;
    buildForm();
    updateChips();
    updateDocument();
    orderTabs();
}

void GeneradorDeTexto::chooseTone(const QString& tone) {
    // A null m_page means the tool has no templates.
    if (!m_page || tone == m_tone) return;
    m_tone = tone;
    updateChips();
    updateDocument();
}

// The inputs of the current template, each filled from the values typed so far.
void GeneradorDeTexto::buildForm() {
    // Old inputs are deleted, but m_values is kept, so returning to a template refills what was
    // typed.
    for (Campo* fieldInput : std::as_const(m_fieldInputs)) delete fieldInput;
    m_fieldInputs.clear();
    const ToolTemplate* tmpl = actual();
    if (!tmpl) return;
    for (const ToolField& field : tmpl->campos) {
        auto* fieldInput = new Campo(field, m_values.value(field.id), m_form);
        connect(fieldInput, &Campo::edited, this, [this](const QString& id, const QString& text) {
            // Every edit writes into the shared table under the field id, then recomposes.
            m_values.insert(id, text);
            updateDocument();
        });
        m_formLayout->addWidget(fieldInput);
        fieldInput->show(); // at once, not on the next turn of the event loop: Tab may come first
        m_fieldInputs << fieldInput;
    }
}

void GeneradorDeTexto::updateChips() {
    if (m_templateRow) {
        const auto chips = m_templateRow->chips();
        // A chip is selected when its position equals m_templateIndex.
        for (int i = 0; i < chips.size(); ++i) static_cast<ChoiceChip*>(chips.at(i))->setSelected(i == m_templateIndex);
        m_templateRow->updateGeometry();
    }
    if (m_toneRow) {
        for (QWidget* w : m_toneRow->chips()) {
            auto* chip = static_cast<ChoiceChip*>(w);
            // Tone chips are matched by text, so two tones with the same text would both show as
            // selected.
            chip->setSelected(chip->text() == m_tone);
        }
        m_toneRow->updateGeometry();
    }
}

void GeneradorDeTexto::updateDocument() {
    const ToolTemplate* tmpl = actual();
    if (!tmpl) return;
    // compose supplies the missing labels. The shown text comes separately from documentAt, at the
    // current date.
    const ComposedText composed = compose(*tmpl, m_values, m_tone);
    // missingLabels splits on this same separator.
    m_missingList->setText(composed.missing.join(QStringLiteral(" · ")));
    m_missingBox->setVisible(!composed.missing.isEmpty());
    m_documentView->setShownDocument(documentAt(QDateTime::currentDateTime()));
}

void GeneradorDeTexto::orderTabs() {
    // Tab order: the lead, the template chips, the tone chips, each field input, the document,
    // Copiar and then Guardar archivo.
    QList<QWidget*> chain{m_lead};
    for (ChoiceChip* chip : templateChips()) chain << chip;
    for (ChoiceChip* chip : toneChips()) chain << chip;
    for (Campo* fieldInput : std::as_const(m_fieldInputs)) chain << fieldInput->input();
    chain << m_documentView << m_copyButton << m_saveButton;
    chainTabs(chain);
}

void GeneradorDeTexto::setTabLead(QWidget* lead) {
    m_lead = lead;
    // Before the body is built, or for a tool with no templates, only the lead is stored.
    if (m_page) orderTabs();
}

QStringList GeneradorDeTexto::stepHeadings() const {
    QStringList out;
    for (const ToolText* heading : m_stepHeadings) out << heading->text();
    return out;
}

QList<Campo*> GeneradorDeTexto::fieldInputs() const { return m_fieldInputs; }

Campo* GeneradorDeTexto::fieldInput(const QString& id) const {
    for (Campo* c : m_fieldInputs)
        if (c->field().id == id) return c;
    return nullptr;
}

QList<ChoiceChip*> GeneradorDeTexto::templateChips() const {
    QList<ChoiceChip*> out;
    if (m_templateRow)
        for (QWidget* w : m_templateRow->chips()) out << static_cast<ChoiceChip*>(w);
    return out;
}

QList<ChoiceChip*> GeneradorDeTexto::toneChips() const {
    QList<ChoiceChip*> out;
    if (m_toneRow)
        for (QWidget* w : m_toneRow->chips()) out << static_cast<ChoiceChip*>(w);
    return out;
}

QStringList GeneradorDeTexto::missingLabels() const {
    // A hidden box gives an empty list rather than one built from stale text.
    if (!m_missingBox || m_missingBox->isHidden()) return {};
    return m_missingList->text().split(QStringLiteral(" · "));
}

bool GeneradorDeTexto::missingShown() const { return m_missingBox && !m_missingBox->isHidden(); }

QString GeneradorDeTexto::shownDocument() const { return m_documentView ? m_documentView->shownDocument() : QString(); }

QString GeneradorDeTexto::documentAt(const QDateTime& when) const {
    const ToolTemplate* tmpl = actual();
    return tmpl ? documentText(*tmpl, m_values, m_tone, when.date()) : QString();
}

QString GeneradorDeTexto::fileName() const {
    const ToolTemplate* tmpl = actual();
    return tmpl ? generatorFileName(m_tool, *tmpl) : QString();
}

void GeneradorDeTexto::copy() {
    if (!actual()) return;
    copiarAlPortapapeles(this, documentAt(QDateTime::currentDateTime()),
                         QStringLiteral("Documento copiado al portapapeles") + missingNote(missingLabels()));
}

void GeneradorDeTexto::guardar() {
    if (!actual()) return;
    // Snapshots the values when the save starts, so text typed while it runs still counts as
    // unsaved.
    const FieldValues saving = m_values;
    saveToFile(
        this, fileName(), documentAt(QDateTime::currentDateTime()),
        [this, saving](const Result<QString>& r) {
            // Only a successful save moves the saved snapshot. The signal fires either way,
            // carrying the path or the error.
            if (r.ok()) m_savedValues = saving;
            emit saved(r.ok(), r.ok() ? r.value() : r.error());
        },
        missingNote(missingLabels()));
}

bool GeneradorDeTexto::hasUnsavedChanges() const {
    // An emptied field is the same as one never typed into.
    auto filled = [](const FieldValues& values) {
        // Drops entries that are blank after trimming, so a field typed into and then emptied
        // matches one never touched. Kept values are compared untrimmed.
        FieldValues out;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (!it.value().trimmed().isEmpty()) out.insert(it.key(), it.value());
        return out;
    };
    return filled(m_values) != filled(m_savedValues);
}

} // namespace corvessa
