/*
 * Shows a lesson search: a bar with a back button, the search field and a clear button, above a
 * stacked body with spinner, no-results, results and hint pages. Each text change calls search(),
 * which for two or more trimmed characters issues a numbered request. Only the answer to the
 * latest number is kept, while a count of unanswered requests keeps the spinner up. redraw() picks
 * the page from that state through body() and rebuilds the result list each time. Course names
 * arrive separately and relabel the results, and key presses in the field reach the results
 * through eventFilter.
 */
#include "screens/search_screen.h"
#include "ui/accessibility.h"
#include "lesson/plural.h"

#include "screens/catalogue_text.h"
#include "screens/screen_links.h"
#include "screens/screen_parts.h"
#include "ui/app_bar.h"
#include "ui/card.h"
#include "ui/icon.h"
#include "ui/keys.h"
#include "ui/nav_stack.h"
#include "ui/scroll_page.h"
#include "ui/spinner.h"
#include "ui/text_label.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvessa {

namespace {

// The values double as stack indices: the pages are inserted in this order, so each value is the
// index of its page.
enum Page { SpinnerPage, NoResultsPage, ResultsPage, HintPage };

// Equal stretches above and below centre the items vertically; the larger bottom margin puts them
// a little above the middle.
QWidget* centredColumn(QWidget* parent, const QList<QWidget*>& items) {
    auto* page = new QWidget(parent);
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(Gap::page, 0, Gap::page, 60);
    col->addStretch(1);
    for (QWidget* w : items) col->addWidget(w, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return page;
}

// _PistaBusqueda
QWidget* searchHint(QWidget* parent) {
    auto* icon = new IconView(QStringLiteral("search"), 64, Palette::faintGrey, false);
    auto* first = makeText(QStringLiteral("Escribe al menos dos letras"), TextStyles::font(16, QFont::Medium), Palette::secondaryGrey, 0);
    first->setAlignment(Qt::AlignHCenter);
    auto* second = makeText(QStringLiteral("Se busca en los títulos y en el texto de todas las lecciones del portal."),
                            TextStyles::font(14), Palette::faintGrey, 0);
    second->setAlignment(Qt::AlignHCenter);
    second->setMaximumWidth(380);
    auto* page = centredColumn(parent, {icon, first, second});
    auto* col = static_cast<QVBoxLayout*>(page->layout());
    // The layout items start as stretch, icon, first, second, stretch. Inserting at 2 puts Gap::m
    // between the icon and the first line; the second line is then at index 4, so 6 pixels go
    // between the two lines.
    col->insertSpacing(2, Gap::m);
    col->insertSpacing(4, 6);
    page->setObjectName(QStringLiteral("PistaBusqueda"));
    return page;
}

} // namespace

SearchScreen::SearchScreen(std::shared_ptr<Library> library, QWidget* parent) : QWidget(parent), m_library(std::move(library)) {
    setObjectName(QStringLiteral("SearchScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The bar: back, the search field as its title, and × while there is text.
    auto* bar = new QWidget(this);
    bar->setFixedHeight(64);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Gap::s, 0, Gap::m, 0);
    row->setSpacing(Gap::xs);
    auto* back = makeIconButton(QStringLiteral("arrow_back"), QStringLiteral("Volver"), Palette::ink, bar);
    enterActivates(back);
    // Back pops this screen from the nearest NavStack; with none, nothing happens.
    connect(back, &QToolButton::clicked, this, [this] {
        if (NavStack* stack = NavStack::of(this)) stack->goBack();
    });
    row->addWidget(back);
    m_field = new QLineEdit(bar);
    m_field->setObjectName(QStringLiteral("SearchField"));
    m_field->setAccessibleName(QStringLiteral("Buscar lecciones"));
    m_field->setPlaceholderText(QStringLiteral("Busca por título, tema o palabra clave…"));
    m_field->setFont(TextStyles::font(18));
    m_field->setFrame(false);
    m_field->setStyleSheet(QStringLiteral("QLineEdit, QLineEdit:focus { background: transparent; border: none; padding: 6px 4px; }"));
    row->addWidget(m_field, 1);
    m_clear = makeIconButton(QStringLiteral("close"), QStringLiteral("Borrar"), Palette::ink, bar);
    enterActivates(m_clear);
    m_clear->hide();
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_field->clear(); // textChanged runs the search with the empty text
        m_field->setFocus();
    });
    row->addWidget(m_clear);
    layout->addWidget(bar);
    layout->addWidget(makeDivider(this));
    // Giving the screen focus sends it on to the field.
    setFocusProxy(m_field);
    // The filter handles Down and Enter typed in the field; see eventFilter.
    m_field->installEventFilter(this);

    m_body = new QStackedWidget(this);
    m_body->insertWidget(SpinnerPage, Spinner::centred(m_body));
    m_noResults = makeText(QString(), TextStyles::font(15), Palette::secondaryGrey, 0);
    m_noResults->setObjectName(QStringLiteral("SinResultados"));
    m_noResults->setAlignment(Qt::AlignHCenter);
    m_body->insertWidget(NoResultsPage, centredColumn(m_body, {m_noResults}));
    m_list = new ScrollPage(m_body, listColumnWidth, QMargins(Gap::page, Gap::l, Gap::page, 40));
    m_body->insertWidget(ResultsPage, m_list);
    m_body->insertWidget(HintPage, searchHint(m_body));
    layout->addWidget(m_body, 1);

    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clear->setVisible(!text.isEmpty());
        search(text);
    });

    // Names are keyed by course code. Until they arrive, or if loading fails, results show the
    // code itself.
    m_library->coursesByCode().then(this, [this](Result<QMap<QString, Course>> result) {
        if (!result.ok()) return;
        for (const Course& c : *result) m_courseNames.insert(c.code, c.name);
        redraw();
    });
    // The first redraw, with no query and nothing running, shows the hint page.
    redraw();
}

void SearchScreen::search(const QString& text) {
    const QString trimmed = text.trimmed();
    // The length test uses the trimmed text, but the request carries the text as typed; the
    // trimmed form is what body() and the no-results message use.
    if (trimmed.size() >= 2) {
        // Example: typing ab then abc issues numbers 1 and 2, leaving m_wanted at 2 and two
        // requests running. If answer 1 arrives first, it only lowers the count to 1 and the
        // spinner stays; answer 2 then fills the results and clears busy.
        const quint64 number = ++m_issued;
        m_wanted = number;
        ++m_running;
        m_busy = true;
        redraw();
        m_library->search(text).then(this, [this, number, trimmed](Result<QList<LessonSummary>> result) {
            --m_running;
            if (number == m_wanted) {
                // A failed search shows as no results for that text.
                m_results = result.ok() ? *result : QList<LessonSummary>{};
                m_lastQuery = trimmed;
                // The list fills below the field the person is typing in.
                access::announce(this, m_results.isEmpty() ? QStringLiteral("Sin resultados")
                                                            : conteo(m_results.size(), QStringLiteral("resultado"),
                                                                     QStringLiteral("resultados")));
            }
            // Busy lasts while any search issued is still unanswered.
            m_busy = m_running > 0;
            redraw();
        });
        return;
    }
    // Too short: nothing runs, and no answer still on its way may replace this state.
    m_wanted = 0;
    m_results.clear();
    m_lastQuery.clear();
    redraw();
}

SearchScreen::Body SearchScreen::body() const {
    // Busy is checked first, so the spinner hides any earlier results while a search is out.
    if (m_busy) return Body::Spinner;
    if (!m_lastQuery.isEmpty() && m_results.isEmpty()) return Body::NoResults;
    if (!m_lastQuery.isEmpty()) return Body::Results;
    return Body::Hint;
}

void SearchScreen::redraw() {
    const Body shown = body();
    switch (shown) {
    case Body::Spinner: m_body->setCurrentIndex(SpinnerPage); break;
    case Body::NoResults:
        m_noResults->setText(texts::noResults(m_lastQuery));
        m_body->setCurrentIndex(NoResultsPage);
        break;
    case Body::Results: {
        // The whole list is rebuilt on every redraw, including when course names arrive or a
        // search repeats after a lesson closes.
        m_list->clearFrom(0);
        auto* col = m_list->column();
        QWidget* parent = m_list->columnWidget();
        for (int i = 0; i < m_results.size(); ++i) {
            const LessonSummary& lesson = m_results.at(i);
            // Dividers go between entries only, never before the first.
            if (i > 0) col->addWidget(makeDivider(parent));
            auto* entry = new Card(parent, true, CardLook::row());
            entry->setObjectName(QStringLiteral("SearchResult"));
            entry->setAccessibleName(lesson.title);
            auto* h = new QHBoxLayout(entry);
            h->setContentsMargins(12, 12, 12, 12);
            h->setSpacing(Gap::m);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(3);
            texts->addWidget(makeText(lesson.title, TextStyles::font(15, QFont::DemiBold), Palette::ink, 2, entry));
            const QString course = m_courseNames.value(lesson.course, lesson.course);
            texts->addWidget(makeText(texts::courseResult(course, lesson.position), TextStyles::font(13),
                                      Palette::secondaryGrey, 1, entry));
            h->addLayout(texts, 1);
            if (lesson.completed) {
                auto* check = new IconView(QStringLiteral("check_circle"), 22, Palette::green, true, entry);
                check->setObjectName(QStringLiteral("ResultDone"));
                h->addWidget(check, 0, Qt::AlignVCenter);
            }
            // The summary is captured by value, so the entry opens the same lesson even after
            // m_results changes.
            connect(entry, &Card::activated, this, [this, lesson] { openLesson(lesson); });
            col->addWidget(entry);
        }
        // The stretch after the last entry keeps a short list at the top.
        col->addStretch(1);
        m_list->revealColumn();
        m_body->setCurrentIndex(ResultsPage);
        break;
    }
    case Body::Hint: m_body->setCurrentIndex(HintPage); break;
    }
    emit redrawn();
}

void SearchScreen::openLesson(const LessonSummary& lesson) {
    // The close callback may run after this screen is gone; the QPointer makes it do nothing then.
    QPointer<SearchScreen> self(this);
    // Back from the lesson the keyboard is in the field again, ready for the next search (the
    // result that was opened is rebuilt by the new search): the lesson screen hands the focus
    // back to what had it when it opened.
    m_field->setFocus(Qt::OtherFocusReason);
    // Back from the lesson, the same text is searched again so completion marks are current.
    corvessa::openLesson(this, m_library, lesson.slug, ModuleName::Include, [self] {
        // Searches whatever the field holds at close; a text under two characters just returns to
        // the hint.
        if (self) self->search(self->m_field->text());
    });
}

QString SearchScreen::noResultsText() const { return m_noResults->text(); }

QList<QStringList> SearchScreen::entryTexts() const {
    QList<QStringList> out;
    for (const Card* entry : m_list->columnWidget()->findChildren<Card*>(QStringLiteral("SearchResult"))) {
        // Only entries visible within the column count, in findChildren order, and each gives the
        // texts of its labels.
        if (!entry->isVisibleTo(m_list->columnWidget())) continue;
        QStringList texts;
        for (const TextLabel* t : entry->findChildren<TextLabel*>()) texts << t->text();
        out << texts;
    }
    return out;
}

bool SearchScreen::eventFilter(QObject* watched, QEvent* event) {
    // From the field, Down goes into the results and Enter opens the first one.
    if (watched == m_field && event->type() == QEvent::KeyPress && m_body->currentIndex() == ResultsPage) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QList<Card*> entries;
        for (Card* entry : m_list->columnWidget()->findChildren<Card*>(QStringLiteral("SearchResult")))
            if (entry->isVisibleTo(m_list->columnWidget())) entries << entry;
        if (!entries.isEmpty() && key == Qt::Key_Down) {
            entries.first()->setFocus(Qt::TabFocusReason);
            // Scrolls the list so the focused entry is in view.
            m_list->ensureWidgetVisible(entries.first());
            return true;
        }
        if (!entries.isEmpty() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Emitting activated opens the entry the same way a click does, through the connection
            // made in redraw.
            emit entries.first()->activated();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace corvessa
