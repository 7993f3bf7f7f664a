/*
 * Shows the team report and, one level deeper, the lessons of one learner. TeamReportScreen::load
 * asks the library for the manager settings and the team report; when the report arrives,
 * showReport fills the heading, the sortable table, the route chart and the people list, then
 * emits loaded. The last report kept in m_report feeds the CSV and PDF exports, while the xAPI
 * export fetches every learner's details separately. The settings button chains three dialogs
 * (store name, then xAPI home page, then PIN), each starting only after the one before saved.
 * Activating a table row pushes a LearnerDetailScreen, which loads its learner once, in its
 * constructor.
 */
#include "screens/team_report_screen.h"

#include "app_theme.h"
#include "render/report_pdf.h"
#include "screens/learner_menu.h"
#include "screens/tool_parts.h"
#include "tools/report_export.h"
#include "ui/accessibility.h"
#include "ui/app_bar.h"
#include "ui/nav_stack.h"
#include "ui/notices.h"
#include "ui/question_dialog.h"
#include "ui/scroll_page.h"
#include "ui/text_entry_dialog.h"
#include "ui/text_label.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QFile>
#include <QVBoxLayout>

namespace corvessa {

namespace {



// A table cell that sorts by the number kept in its data, else by its text as people read it.
class SortItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Numbers are compared only when both items carry a sort number. Otherwise the texts are
    // compared by the locale's rules, so accented names sort where readers expect them.
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant a = data(Qt::UserRole), b = other.data(Qt::UserRole);
        if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
        return QString::localeAwareCompare(text(), other.text()) < 0;
    }
};

QTableWidgetItem* textItem(const QString& shown) { return new SortItem(shown); }

// The shown text and the sort key can differ: "3 de 10" sorts as 3, and a dash for a missing score
// sorts by whatever key the caller passes.
QTableWidgetItem* numberItem(const QString& shown, double sortKey) {
    auto* item = new SortItem(shown);
    item->setData(Qt::UserRole, sortKey);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// A header on as many lines as it needs at about width characters each: route names are long and
// alike ("Encargado de depósito", "Encargado de tienda"), so they wrap rather than being cut.
QString wrappedHeader(const QString& text, int width = 14) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Words are never split. With width 14, "Encargado de depósito" builds "Encargado de"
        // (9+1+2=12); adding "depósito" would make 21, so the line is closed and the result is
        // "Encargado de\ndepósito". A single word longer than the width gets a line of its own.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty()) lines << line;
    return lines.join(QLatin1Char('\n'));
}

// Today's local date, used to date the names of exported files.
QString fileStamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

QString shownDate(const QString& iso) {
    // Only the first ten characters, the date part of an ISO text, are read. Shorter or unparsable
    // text shows as a dash.
    if (iso.size() < 10) return QStringLiteral("—");
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("—");
}

QString shownPercent(std::optional<double> fraction) {
    // A missing fraction shows as a dash, the same mark shownDate uses.
    if (!fraction) return QStringLiteral("—");
    return reportpdf::percent(*fraction);
}

// ---- TeamReportScreen ----

TeamReportScreen::TeamReportScreen(std::shared_ptr<Library> library, QWidget* parent)
    : QWidget(parent), m_library(std::move(library)) {
    setObjectName(QStringLiteral("TeamReportScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new AppBar(QStringLiteral("Informe del equipo"), true, this);
    bar->makeTitleHeading();
    outer->addWidget(bar);
    m_page = new ScrollPage(this, 1100);
    outer->addWidget(m_page, 1);
    QVBoxLayout* col = m_page->column();
    col->setSpacing(0);

    m_heading = new TextLabel({}, TextStyles::body(), Palette::secondaryGrey, 0, this);
    m_heading->setObjectName(QStringLiteral("ReportHeading"));
    col->addWidget(m_heading);
    col->addSpacing(Gap::l);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(Gap::s);
    m_csv = kindButton(QStringLiteral("Exportar CSV"), "outlined", this);
    m_pdf = kindButton(QStringLiteral("Exportar PDF"), "outlined", this);
    m_xapi = kindButton(QStringLiteral("Exportar xAPI"), "outlined", this);
    auto* settings = kindButton(QStringLiteral("Ajustes del informe"), "text", this);
    actions->addWidget(m_csv);
    actions->addWidget(m_pdf);
    actions->addWidget(m_xapi);
    actions->addStretch(1);
    actions->addWidget(settings);
    col->addLayout(actions);
    col->addSpacing(Gap::xl);
    // The question's answer arrives later, so both lambdas check this guarded pointer in case the
    // screen is gone by then.
    QPointer<TeamReportScreen> self(this);
    connect(m_csv, &QPushButton::clicked, this, [self] {
        if (!self) return;
        QuestionDialog::ask(self, QStringLiteral("Exportar CSV"),
                            QStringLiteral("«Para Excel en español» usa punto y coma y coma decimal, como lo abre una hoja de "
                                           "cálculo en español. «CSV con comas» es la forma internacional."),
                            QStringLiteral("Para Excel en español"), QStringLiteral("CSV con comas"), true,
                            [self](QuestionDialog::Answer a) {
                                if (!self || a == QuestionDialog::Answer::None) return;
                                // The first answer is the Spanish-spreadsheet style; a dismissed
                                // dialog (None) exports nothing.
                                self->exportCsv(a == QuestionDialog::Answer::First);
                            });
    });
    connect(m_pdf, &QPushButton::clicked, this, &TeamReportScreen::exportPdf);
    connect(m_xapi, &QPushButton::clicked, this, &TeamReportScreen::exportXapi);
    connect(settings, &QPushButton::clicked, this, &TeamReportScreen::editSettings);

    auto* emptyBox = new QWidget(this);
    auto* emptyCol = new QVBoxLayout(emptyBox);
    emptyCol->setContentsMargins(0, 0, 0, 0);
    auto* emptyTitle = new TextLabel(QStringLiteral("Todavía nadie completó una lección"), TextStyles::heading(), Palette::ink, 0, emptyBox);
    emptyTitle->setObjectName(QStringLiteral("ReportEmpty"));
    emptyCol->addWidget(emptyTitle);
    emptyCol->addSpacing(Gap::s);
    emptyCol->addWidget(new TextLabel(
        QStringLiteral("Cuando alguien marque una lección como completada, aquí verás su avance. Añade a cada persona desde "
                       "el botón de personas de la barra de inicio; al abrir el programa, cada una elige su nombre."),
        TextStyles::body(), Palette::secondaryGrey, 0, emptyBox));
    emptyCol->addSpacing(Gap::xl);
    m_empty = emptyBox;
    // The empty-state text stays hidden until showReport finds that no one has completed a lesson.
    // The table is still shown below it.
    m_empty->hide();
    col->addWidget(m_empty);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("ReportTable"));
    m_table->setAccessibleName(QStringLiteral("Avance de cada persona"));
    // Read-only, whole-row single selection. The vertical scroll bar is off because fillTable
    // gives the table a fixed height that fits all its rows.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSortingEnabled(true);
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->setFont(TextStyles::font(14));
    m_table->setStyleSheet(QStringLiteral(
        "QTableWidget { background: white; border: 1px solid %1; border-radius: 12px; alternate-background-color: %2;"
        " selection-background-color: rgba(27,36,56,0.10); selection-color: %3; }"
        "QHeaderView::section { background: white; color: %4; border: none; border-bottom: 1px solid %1;"
        " padding: 8px 10px; font-weight: 600; }")
                               .arg(hex(Palette::hairline), hex(Palette::page), hex(Palette::ink), hex(Palette::secondaryGrey)));
    // Any cell opens its row's learner. The id sits in column 0's item under UserRole + 1, kept
    // apart from UserRole, which SortItem reads as a sort number.
    connect(m_table, &QTableWidget::itemActivated, this, [this](QTableWidgetItem* item) {
        if (QTableWidgetItem* name = m_table->item(item->row(), 0)) openDetail(name->data(Qt::UserRole + 1).toLongLong());
    });
    col->addWidget(m_table);
    col->addSpacing(Gap::s);
    col->addWidget(new TextLabel(QStringLiteral("Haz clic en un título para ordenar; abre una fila (doble clic o Intro) "
                                                "para ver sus lecciones."),
                                 TextStyles::small(), Palette::secondaryGrey, 0, this));
    col->addSpacing(Gap::xl);

    auto* chartTitle = new TextLabel(QStringLiteral("Avance en cada ruta"), TextStyles::heading(), Palette::ink, 0, this);
    access::makeReadable(chartTitle, 2);
    col->addWidget(chartTitle);
    col->addSpacing(Gap::m);
    m_chart = new RouteChart(this);
    col->addWidget(m_chart);
    col->addSpacing(Gap::xl);

    auto* peopleTitle = new TextLabel(QStringLiteral("Personas"), TextStyles::heading(), Palette::ink, 0, this);
    access::makeReadable(peopleTitle, 2);
    col->addWidget(peopleTitle);
    col->addSpacing(Gap::m);
    m_people = new QVBoxLayout;
    m_people->setSpacing(Gap::xs);
    col->addLayout(m_people);
    col->addStretch(1);

    // The menu's own questions archive, restore and delete, so both places ask the same way.
    m_actions = new LearnerButton(m_library, this);
    // Kept hidden: only its archive, restore and delete actions are used, by the people list's
    // buttons, and its change and switch signals reload the report.
    m_actions->hide();
    connect(m_actions, &LearnerButton::changed, this, &TeamReportScreen::load);
    connect(m_actions, &LearnerButton::switched, this, &TeamReportScreen::load);
    // The first load happens here, so showEvent skips the first show.
    load();
}

void TeamReportScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events from the window system, such as restoring a minimized window, do not reload.
    // Only shows the application causes, such as returning from a detail screen, reload.
    if (event->spontaneous()) return;
    if (m_shownBefore) load(); // back from a detail: nothing changes there, but the day may have
    m_shownBefore = true;
}

void TeamReportScreen::load() {
    QPointer<TeamReportScreen> self(this);
    // The two requests are independent. Settings only update m_settings, and the heading reads
    // them when the report arrives, so it uses whichever settings response came first.
    m_library->managerSettings().then(this, [self](Result<Library::ManagerSettings> s) {
        if (self && s.ok()) self->m_settings = s.value();
    });
    m_library->teamReport().then(this, [self](Result<TeamReport> r) {
        if (!self) return;
        if (!r.ok()) {
            // On failure the previously shown report stays on screen.
            Notices::show(self, QStringLiteral("No se pudo leer el informe: ") + r.error());
            return;
        }
        self->showReport(r.value());
    });
}

void TeamReportScreen::showReport(const TeamReport& report) {
    // Kept for the exports and the people list, which read it after this call.
    m_report = report;
    QStringList heading;
    if (!m_settings.storeName.isEmpty()) heading << m_settings.storeName;
    heading << QStringLiteral("%1 · %2 lecciones en el catálogo").arg(shownDate(report.generatedAt)).arg(report.lessonCount);
    static_cast<TextLabel*>(m_heading)->setText(heading.join(QStringLiteral(" · ")));
    m_empty->setVisible(!report.anyCompleted());
    fillTable(report);
    m_chart->setReport(report);
    fillPeople();
    emit loaded();
}

void TeamReportScreen::fillTable(const TeamReport& report) {
    // Sorting is off while filling because, with it on, a set item can move its row and later
    // items of that row would land in the wrong place. Turning it back on re-sorts by the current
    // sort column.
    m_table->setSortingEnabled(false);
    m_table->clear();
    QStringList headers{QStringLiteral("Persona"), QStringLiteral("Lecciones")};
    // Route names wrap at 12 characters; the other headers use the default of 14.
    for (const QString& r : report.routeNames) headers << wrappedHeader(r, 12);
    headers << wrappedHeader(QStringLiteral("Puntuación media")) << wrappedHeader(QStringLiteral("Última actividad"));
    m_table->setColumnCount(int(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    // Route columns start at index 2, after Persona and Lecciones. Since a wrapped header may be
    // hard to read, each one gets its full route name as a tooltip.
    for (int i = 0; i < report.routeNames.size(); ++i)
        if (QTableWidgetItem* h = m_table->horizontalHeaderItem(2 + i)) h->setToolTip(QStringLiteral("Ruta: %1").arg(report.routeNames.at(i)));
    m_table->setRowCount(int(report.rows.size()));
    for (int row = 0; row < report.rows.size(); ++row) {
        const LearnerFigures& f = report.rows.at(row);
        // c walks the columns in the same order as the headers, which assumes each row's routes
        // match routeNames in count and order.
        int c = 0;
        auto* name = textItem(f.learner.name);
        name->setData(Qt::UserRole + 1, qlonglong(f.learner.id));
        m_table->setItem(row, c++, name);
        m_table->setItem(row, c++, (numberItem(QStringLiteral("%1 de %2").arg(f.completed).arg(report.lessonCount), double(f.completed))));
        for (const RouteShare& r : f.routes)
            m_table->setItem(row, c++, (numberItem(shownPercent(r.fraction()), r.fraction())));
        // A missing average sorts as -1, below any real score.
        m_table->setItem(row, c++, (numberItem(shownPercent(f.averageBest), f.averageBest.value_or(-1.0))));
        auto* last = textItem(shownDate(f.lastActivity));
        // Sorted by the seconds-since-epoch value of the first 19 characters (date and time); an
        // empty value sorts as 0, before every dated row.
        last->setData(Qt::UserRole, f.lastActivity.isEmpty() ? 0.0
                                                             : double(QDateTime::fromString(f.lastActivity.left(19), Qt::ISODate).toSecsSinceEpoch()));
        m_table->setItem(row, c++, last);
    }
    m_table->setSortingEnabled(true);
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // As tall as its rows (and a horizontal scroll bar, in a narrow window): the page scrolls, not the table.
    int height = m_table->horizontalHeader()->sizeHint().height() + 2 * m_table->frameWidth();
    for (int r = 0; r < m_table->rowCount(); ++r) height += m_table->rowHeight(r);
    height += m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_table->setFixedHeight(height + 4);
}

void TeamReportScreen::fillPeople() {
    // The old rows are cleared first. Each row is a nested QHBoxLayout: its widgets go with
    // deleteLater, so none is destroyed while an event for it is still being handled, and deleting
    // the emptied item removes the row layout.
    while (QLayoutItem* item = m_people->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        if (QLayout* l = item->layout()) {
            while (QLayoutItem* inner = l->takeAt(0)) {
                if (QWidget* w = inner->widget()) w->deleteLater();
                delete inner;
            }
        }
        delete item;
    }
    // The report's people, then the archived ones, who are not in the report.
    QList<Learner> people;
    // m_report is unset until a report first arrives, so until then only archived people are
    // listed.
    if (m_report)
        for (const LearnerFigures& f : m_report->rows) people << f.learner;
    for (const Learner& l : m_library->knownLearners())
        if (l.archived) people << l;
    for (const Learner& l : people) {
        auto* row = new QHBoxLayout;
        row->setSpacing(Gap::s);
        // Unnamed learners show as "Sin nombre", and the same text goes into each button's
        // accessible name so a screen reader says whom the button acts on.
        const QString name = l.named() ? l.name : QStringLiteral("Sin nombre");
        auto* label = new TextLabel(l.archived ? name + QStringLiteral(" (archivada)") : name, TextStyles::body(),
                                    l.archived ? Palette::secondaryGrey : Palette::ink, 1, this);
        row->addWidget(label, 1);
        const std::int64_t id = l.id;
        if (l.archived) {
            auto* restore = kindButton(QStringLiteral("Recuperar"), "text", this);
            restore->setAccessibleName(QStringLiteral("Recuperar a %1").arg(name));
            // The connection is tied to m_actions, which does the asking and emits the change that
            // reloads this list.
            connect(restore, &QPushButton::clicked, m_actions, [this, id] { m_actions->restore(id); });
            row->addWidget(restore);
            auto* remove = kindButton(QStringLiteral("Borrar para siempre…"), "text", this);
            remove->setAccessibleName(QStringLiteral("Borrar para siempre a %1").arg(name));
            connect(remove, &QPushButton::clicked, m_actions, [this, id] { m_actions->deleteForGood(id); });
            row->addWidget(remove);
        } else if (m_report && m_report->rows.size() > 1) {
            auto* archive = kindButton(QStringLiteral("Archivar…"), "text", this);
            archive->setAccessibleName(QStringLiteral("Archivar a %1").arg(name));
            connect(archive, &QPushButton::clicked, m_actions, [this, id] { m_actions->archive(id); });
            row->addWidget(archive);
        }
        m_people->addLayout(row);
    }
}

void TeamReportScreen::openDetail(std::int64_t learner) {
    // A detail is pushed only when this screen is on top of the stack, so a second activation
    // while a detail is already open does not stack another.
    if (NavStack* stack = NavStack::of(this); stack && stack->top() == this)
        stack->push(new LearnerDetailScreen(m_library, learner));
}

void TeamReportScreen::exportCsv(bool spanish) {
    // Nothing to export before a report has arrived.
    if (!m_report) return;
    const QByteArray bytes = teamReportCsv(*m_report, spanish ? CsvStyle::SpanishSpreadsheet : CsvStyle::Plain);
    // The Spanish style adds "-excel" to the name, so both styles of the same day get different
    // file names.
    saveFile(this, QStringLiteral("informe-equipo-%1%2.csv").arg(fileStamp(), spanish ? QStringLiteral("-excel") : QString()), bytes);
}

void TeamReportScreen::exportPdf() {
    if (!m_report) return;
    // Drawn into a temporary file, then saved by the same rules as every other file.
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("informe.pdf"));
    QString error;
    // The writer fills error with its reason when it fails, and that reason is shown as it is.
    if (!writeTeamReportPdf(*m_report, m_settings.storeName, path, &error)) {
        Notices::show(this, QStringLiteral("No se pudo guardar el archivo: ") + error);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Notices::show(this, QStringLiteral("No se pudo guardar el archivo: no se pudo leer el PDF preparado"));
        return;
    }
    saveFile(this, QStringLiteral("informe-equipo-%1.pdf").arg(fileStamp()), file.readAll());
}

void TeamReportScreen::exportXapi() {
    QPointer<TeamReportScreen> self(this);
    // A copy of the settings is taken at click time, so the export uses those values even if a
    // reload changes m_settings before the details arrive.
    const Library::ManagerSettings settings = m_settings;
    m_library->teamDetails().then(this, [self, settings](Result<QList<LearnerDetail>> details) {
        if (!self) return;
        if (!details.ok()) {
            Notices::show(self, QStringLiteral("No se pudo leer el progreso: ") + details.error());
            return;
        }
        XapiOptions options;
        options.homePage = settings.xapiHomePage;
        options.installationId = settings.installationId;
        options.activityBase = xapiActivityBase();
        saveFile(self, QStringLiteral("registros-xapi-%1.json").arg(fileStamp()), xapiStatements(details.value(), options),
                 {}, QStringLiteral(". Cárgalo en el almacén de registros de aprendizaje de la cadena."));
    });
}

void TeamReportScreen::editSettings() {
    QPointer<TeamReportScreen> self(this);
    auto library = m_library;
    auto* dialog = TextEntryDialog::ask(
        this, QStringLiteral("Nombre de la tienda"), QStringLiteral("Sale en el informe en PDF. Puede quedar vacío."),
        QStringLiteral("Nombre de la tienda"), m_settings.storeName, QStringLiteral("Guardar"), 80,
        [self, library](const QString& typed, std::function<void(const QString&)> finish) {
            // finish gets an empty text on success, or the error. The next step and the reload run
            // only on success and only while the screen still exists.
            library->setStoreName(typed).then(self, [self, finish](Result<bool> r) {
                finish(r.ok() ? QString() : r.error());
                if (r.ok() && self) {
                    self->load();
                    self->editHomePage();
                }
            });
        });
    Q_UNUSED(dialog);
}

void TeamReportScreen::editHomePage() {
    QPointer<TeamReportScreen> self(this);
    auto library = m_library;
    TextEntryDialog::ask(
        this, QStringLiteral("Dirección de la tienda para los registros"),
        QStringLiteral("Los registros xAPI identifican a cada persona por una cuenta en esta dirección. Si la cadena te dio "
                       "una, escríbela; si no, deja la que propone el programa."),
        QStringLiteral("Dirección (https://…)"),
        m_settings.xapiHomePage.isEmpty() ? xapiHomePage(m_settings.installationId) : m_settings.xapiHomePage,
        QStringLiteral("Guardar"), 200, [self, library](const QString& typed, std::function<void(const QString&)> finish) {
            library->setXapiHomePage(typed).then(self, [self, finish](Result<bool> r) {
                finish(r.ok() ? QString() : r.error());
                if (r.ok() && self) {
                    self->load();
                    // The last step of the chain that editSettings starts.
                    self->changePin();
                }
            });
        });
}

void TeamReportScreen::changePin() {
    QPointer<TeamReportScreen> self(this);
    auto library = m_library;
    QuestionDialog::ask(this, QStringLiteral("PIN del informe"),
                        m_settings.pinHash.isEmpty()
                            ? QStringLiteral("El informe se abre sin PIN. ¿Quieres ponerle uno de 4 a 8 cifras?")
                            : QStringLiteral("El informe está protegido con un PIN. ¿Quieres cambiarlo?"),
                        m_settings.pinHash.isEmpty() ? QStringLiteral("Poner un PIN") : QStringLiteral("Cambiar el PIN"),
                        QStringLiteral("Dejarlo así"), false, [self, library](QuestionDialog::Answer a) {
                            if (!self || a != QuestionDialog::Answer::First) return;
                            askNewPin(self, library, [self] {
                                // Reloads so m_settings, and with it this question's wording,
                                // reflect the new PIN.
                                if (self) self->load();
                            });
                        });
}

// ---- LearnerDetailScreen ----

LearnerDetailScreen::LearnerDetailScreen(std::shared_ptr<Library> library, std::int64_t learner, QWidget* parent)
    : QWidget(parent), m_library(std::move(library)) {
    setObjectName(QStringLiteral("LearnerDetailScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new AppBar(QStringLiteral("Lecciones de una persona"), true, this);
    bar->makeTitleHeading();
    outer->addWidget(bar);
    auto* page = new ScrollPage(this, 900);
    outer->addWidget(page, 1);
    QPointer<LearnerDetailScreen> self(this);
    // Loaded once, asynchronously. bar and page are children of this screen, so they live as long
    // as self does, and self is checked first.
    m_library->learnerDetail(learner).then(this, [self, bar, page](Result<std::optional<LearnerDetail>> r) {
        if (!self) return;
        QVBoxLayout* col = page->column();
        // A failed read shows its error, and a successful read with no learner means the person is
        // no longer listed. Both cases still set m_loaded and emit loaded.
        if (!r.ok() || !r.value()) {
            col->addWidget(new TextLabel(r.ok() ? QStringLiteral("Esa persona ya no está en la lista.") : r.error(),
                                         TextStyles::body(), Palette::secondaryGrey, 0, page));
            self->m_loaded = true;
            emit self->loaded();
            return;
        }
        const LearnerDetail& d = *r.value();
        bar->setTitle(d.figures.learner.named() ? d.figures.learner.name : QStringLiteral("Sin nombre"));
        // The summary line under the title, built from the same helpers as the team table, so
        // missing values show as dashes here too.
        col->addWidget(new TextLabel(QStringLiteral("%1 lecciones completadas · puntuación media %2 · última actividad %3")
                                         .arg(d.figures.completed)
                                         .arg(shownPercent(d.figures.averageBest), shownDate(d.figures.lastActivity)),
                                     TextStyles::body(), Palette::secondaryGrey, 0, page));
        col->addSpacing(Gap::xl);
        for (const CourseProgress& c : d.courses) {
            auto* title = new TextLabel(c.course.name, TextStyles::bodyStrong(), Palette::ink, 0, page);
            access::makeReadable(title, 2);
            col->addWidget(title);
            col->addSpacing(Gap::xs);
            col->addWidget(new TextLabel(QStringLiteral("%1 de %2 lecciones completadas").arg(c.course.done).arg(c.course.lessonCount),
                                         TextStyles::small(), Palette::secondaryGrey, 0, page));
            for (const CompletedLesson& l : c.lessons) {
                col->addSpacing(Gap::xs);
                // Each completed lesson appears as its position and title, the completion date,
                // and its best score.
                auto* line = new TextLabel(QStringLiteral("%1. %2 — %3 · mejor puntuación %4")
                                               .arg(l.position)
                                               .arg(l.title, shownDate(l.completedAt), shownPercent(l.bestScore)),
                                           TextStyles::font(14), Palette::ink, 0, page);
                access::makeReadable(line);
                col->addWidget(line);
            }
            col->addSpacing(Gap::l);
        }
        col->addStretch(1);
        page->revealColumn();
        self->m_loaded = true;
        emit self->loaded();
    });
}

} // namespace corvessa
