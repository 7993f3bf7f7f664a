// The search screen on a seeded catalogue: what it shows for what is typed, its result entries,
// the order of answers and the refresh after a lesson was opened.
#include "catalogue_fixture.h"
#include "screen_host.h"

#include "screens/search_screen.h"
#include "ui/card.h"
#include "ui/icon.h"

#include <QLineEdit>
#include <QToolButton>

using namespace corvessa;
using fixture::Host;
using Body = SearchScreen::Body;

// Registered so that Body can be a QTest data column.
Q_DECLARE_METATYPE(SearchScreen::Body)

namespace {

// Waits until the course names have loaded; on a timeout it returns nullptr so that QVERIFY(s)
// fails cleanly.
SearchScreen* ready(Host& host) {
    auto* s = qobject_cast<SearchScreen*>(host.top());
    if (!testkit::waitUntil([&] { return !s->courseNames().isEmpty(); })) return nullptr;
    return s;
}

// True once no search is running, false if the wait times out.
bool settled(SearchScreen* s) { return testkit::waitUntil([&] { return !s->isBusy(); }); }

} // namespace

class TestSearchScreen : public QObject {
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void courseCodeWhenNameUnknown();
    void onlyTheLatestAnswerIsShown();
    void emptyingWhileRunningKeepsBusyThenHint();
    void clearButton();
    void checkMarkAfterCompletingOpenedLesson();
    void fieldKeysReachTheResults();
    void backFromALessonTheFieldHasTheKeyboard();
};

void TestSearchScreen::typing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Body>("body");
    QTest::addColumn<QString>("noResults");
    QTest::addColumn<QList<QStringList>>("entries");
    // Fewer than two characters after trimming keep the hint: "  l" trims to "l".
    QTest::newRow("empty") << "" << Body::Hint << "" << QList<QStringList>{};
    QTest::newRow("one letter") << "l" << Body::Hint << "" << QList<QStringList>{};
    QTest::newRow("spaces and a letter") << "  l" << Body::Hint << "" << QList<QStringList>{};
    // The message quotes the trimmed text, without its spaces.
    QTest::newRow("no match") << "  barniz " << Body::NoResults << "Sin resultados para «barniz»" << QList<QStringList>{};
    const QList<QStringList> l2{{"Lección l2", "Curso uno · lección 2"}, {"Lección l2x", "Curso 2 · lección 1"}};
    // Capitals and surrounding spaces are ignored: the same two entries as the lower-case row.
    QTest::newRow("capitals and spaces") << " LECCIÓN L2 " << Body::Results << "" << l2;
    QTest::newRow("small letters") << "lección l2" << Body::Results << "" << l2;
    // Title matches first, then by course code and position.
    QTest::newRow("several") << "l3" << Body::Results << ""
                             << QList<QStringList>{{"Lección l3", "Curso uno · lección 3"}, {"Lección l3x", "Curso 3 · lección 1"}};
}

void TestSearchScreen::typing() {
    QFETCH(QString, typed);
    QFETCH(Body, body);
    QFETCH(QString, noResults);
    QFETCH(QList<QStringList>, entries);
    fixture::Catalogue cat;
    Host host(new SearchScreen(cat.library));
    SearchScreen* s = ready(host);
    QVERIFY(s);
    QCOMPARE(s->body(), Body::Hint);
    // Inserting one character at a time gives one text change per keystroke, each of which may
    // start a search.
    for (const QChar c : typed) s->field()->insert(QString(c)); // one change per keystroke
    QVERIFY(settled(s));
    QCOMPARE(s->body(), body);
    if (body == Body::NoResults) QCOMPARE(s->noResultsText(), noResults);
    if (body == Body::Results) QCOMPARE(s->entryTexts(), entries);
    // The last query is the trimmed text, or empty while the hint shows.
    QCOMPARE(s->lastQuery(), body == Body::Hint ? QString() : typed.trimmed());
    QTest::qWait(20); // let the layout settle
    // No text on the settled screen is cut off.
    QCOMPARE(fixture::clippedTexts(s), QStringList());
}

void TestSearchScreen::courseCodeWhenNameUnknown() {
    fixture::Options o;
    // The orphan option adds a lesson whose course has no name in the catalogue, so its entry
    // shows the course code "cz" instead.
    o.orphan = true;
    fixture::Catalogue cat(o);
    Host host(new SearchScreen(cat.library));
    SearchScreen* s = ready(host);
    QVERIFY(s);
    s->field()->setText(QStringLiteral("suelta"));
    QVERIFY(settled(s));
    QCOMPARE(s->entryTexts(), (QList<QStringList>{{"Lección suelta", "cz · lección 1"}}));
}

void TestSearchScreen::onlyTheLatestAnswerIsShown() {
    fixture::Catalogue cat;
    Host host(new SearchScreen(cat.library));
    SearchScreen* s = ready(host);
    QVERIFY(s);
    QStringList shownQueries;
    // Each redraw records its non-empty query; duplicates are removed below because one query may
    // be drawn more than once.
    connect(s, &SearchScreen::redrawn, s, [&] {
        if (!s->lastQuery().isEmpty()) shownQueries << s->lastQuery();
    });
    // Three searches issued before any answer arrives.
    s->field()->setText(QStringLiteral("le"));
    s->field()->setText(QStringLiteral("lec"));
    s->field()->setText(QStringLiteral("lección l1"));
    // Straight after the three changes, with no answer yet, the spinner shows.
    QCOMPARE(s->body(), Body::Spinner);
    QVERIFY(settled(s));
    shownQueries.removeDuplicates();
    // Only the last query is ever drawn; the answers to "le" and "lec" are dropped.
    QCOMPARE(shownQueries, QStringList{QStringLiteral("lección l1")});
    QCOMPARE(s->entryTexts().size(), 1);
}

void TestSearchScreen::emptyingWhileRunningKeepsBusyThenHint() {
    fixture::Catalogue cat;
    Host host(new SearchScreen(cat.library));
    SearchScreen* s = ready(host);
    QVERIFY(s);
    s->field()->setText(QStringLiteral("lección"));
    // "l" is too short, yet the search for "lección" is still running.
    s->field()->setText(QStringLiteral("l"));
    // The search still running keeps the spinner...
    QVERIFY(s->isBusy());
    QCOMPARE(s->body(), Body::Spinner);
    QVERIFY(settled(s));
    // ...and its answer does not bring back results for text no longer in the field.
    QCOMPARE(s->body(), Body::Hint);
    // Its late answer leaves no results behind.
    QVERIFY(s->results().isEmpty());
}

void TestSearchScreen::clearButton() {
    fixture::Catalogue cat;
    Host host(new SearchScreen(cat.library));
    SearchScreen* s = ready(host);
    QVERIFY(s);
    // Hidden while the field is empty.
    QVERIFY(s->clearButton()->isHidden());
    QCOMPARE(s->field()->placeholderText(), QStringLiteral("Busca por título, tema o palabra clave…"));
    // Real key events; the clear button shows at once, before the search settles.
    QTest::keyClicks(s->field(), QStringLiteral("xyz"));
    QVERIFY(!s->clearButton()->isHidden());
    QVERIFY(settled(s));
    QCOMPARE(s->body(), Body::NoResults);
    // Clearing empties the field, hides the button and brings back the hint without waiting for a
    // search.
    QTest::mouseClick(s->clearButton(), Qt::LeftButton);
    QCOMPARE(s->field()->text(), QString());
    QVERIFY(s->clearButton()->isHidden());
    QCOMPARE(s->body(), Body::Hint);
}

void TestSearchScreen::checkMarkAfterCompletingOpenedLesson() {
    fixture::Catalogue cat;
    // Records what the search screen opens: the lessons in opened, the module names in modules.
    fixture::LessonStandIn reader;
    Host host(new SearchScreen(cat.library));
    SearchScreen* s = ready(host);
    QVERIFY(s);
    s->field()->setText(QStringLiteral("lección l1"));
    QVERIFY(settled(s));
    // The first visible SearchResult card, or null while the results are being rebuilt.
    auto entry = [&] {
        for (Card* c : s->findChildren<Card*>(QStringLiteral("SearchResult")))
            if (c->isVisibleTo(s)) return c;
        return static_cast<Card*>(nullptr);
    };
    // Before the lesson is completed, the entry has no done mark.
    QVERIFY(!entry()->findChild<IconView*>(QStringLiteral("ResultDone")));
    emit entry()->activated();
    QVERIFY(testkit::waitUntil([&] { return host.top()->objectName() == QLatin1String("LessonStandIn"); }));
    // The first module name recorded for the opened result is its course's first module.
    QCOMPARE(reader.modules.value(0), std::optional<QString>(QStringLiteral("Módulo uno")));
    // The lesson is marked complete with a score of 1.0 while its screen is on top.
    QVERIFY(testkit::await(cat.library->markCompleted(QStringLiteral("l1"), 1.0)).ok());
    host.stack()->pop();
    // Returning runs the search again; the mark appears once a rebuilt entry carries the
    // ResultDone icon, and the field keeps its text.
    QVERIFY(testkit::waitUntil([&] { return !s->isBusy() && entry() && entry()->findChild<IconView*>(QStringLiteral("ResultDone")); }));
    QCOMPARE(s->field()->text(), QStringLiteral("lección l1"));
}

void TestSearchScreen::fieldKeysReachTheResults() {
    fixture::Catalogue cat;
    fixture::LessonStandIn reader;
    Host host(new SearchScreen(cat.library));
    SearchScreen* s = ready(host);
    QVERIFY(s);
    QVERIFY(host.activate());
    QCOMPARE(QApplication::focusWidget(), s->field()); // the screen opens on its field
    s->field()->setText(QStringLiteral("lección"));
    QVERIFY(settled(s));
    QCOMPARE(s->body(), Body::Results);
    // Down moves into the first result; Escape from there still goes back.
    QTest::keyClick(s->field(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("SearchResult"));
    // Enter in the field opens the first result.
    s->field()->setFocus();
    // With the focus back in the field, Return opens the first result.
    QTest::keyClick(s->field(), Qt::Key_Return);
    QVERIFY(testkit::waitUntil([&] { return host.top()->objectName() == QLatin1String("LessonStandIn"); }));
    QCOMPARE(reader.opened.size(), 1);
    // The lesson opened is the slug of the first result.
    QCOMPARE(reader.opened.first(), s->results().first().slug);
}

void TestSearchScreen::backFromALessonTheFieldHasTheKeyboard() {
    fixture::Catalogue cat;
    fixture::LessonStandIn reader;
    Host host(new SearchScreen(cat.library));
    SearchScreen* s = ready(host);
    QVERIFY(s);
    QVERIFY(host.activate());
    s->field()->setText(QStringLiteral("lección"));
    QVERIFY(settled(s));
    // A result opened from the keyboard, then Back from the lesson.
    QTest::keyClick(s->field(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("SearchResult"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(testkit::waitUntil([&] { return host.top()->objectName() == QLatin1String("LessonStandIn"); }));
    // Escape goes to whatever has the focus, or to the top screen when nothing does.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : host.top(), Qt::Key_Escape);
    QVERIFY(testkit::waitUntil([&] { return host.top() == s; }));
    // The search runs again and rebuilds the results; the keyboard stays in the field.
    QVERIFY(settled(s));
    // Three rounds let the deleted cards go, together with any events that their deletion posts.
    for (int i = 0; i < 3; ++i) { // the old cards go, and whatever follows their going runs
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The focus is on the field and not on a deleted card, so typing appends to the existing text.
    QCOMPARE(QApplication::focusWidget(), s->field());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" l2"));
    QCOMPARE(s->field()->text(), QStringLiteral("lección l2"));
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    AppTheme::build(app);
    TestSearchScreen t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_search_screen.moc"
