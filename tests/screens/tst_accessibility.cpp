// What a screen reader finds on the main screens: every focusable object has a role that says
// what it is, a name, and no markup in what is read; the lesson text, the activities' relations
// and states, and the spreadsheet's table are reachable the way a listener needs them.
#include "a11y_audit.h"
#include "a11y_lesson.h"
#include "catalogue_fixture.h"
#include "screen_host.h"
#include "tool_screen_host.h"

#include "screens/lesson_reader.h"
#include "screens/home_screen.h"
#include "screens/lesson_screen.h"
#include "screens/search_screen.h"

#include <QLineEdit>
#include <QtTest>

using namespace corvessa;

namespace {

// Spreadsheet tool with one example sheet holding a number in A1, a formula on A1 in B1 and a text
// in A3, so the audited grid shows all three kinds of content.
const char* kSheetTool = R"json({
  "code": "costos", "title": "Costos", "engine": "spreadsheet", "max_sheets": 3,
  "example": {"sheets": [{"name": "Obra", "cells": {"A1": "2", "B1": "=A1*3", "A3": "Pintura"}}]}
})json";

// Generator tool with two tones and two templates, the first with a required field and the second
// without, so the audited screen offers more than one of each choice.
const char* kLetterTool = R"json({
  "code": "carta", "title": "Cartas", "engine": "generator", "tones": ["formal", "cercano"],
  "templates": [{"slug": "formal", "titulo": "Carta formal", "cuerpo": "Hola {cliente}",
                 "campos": [{"id": "cliente", "etiqueta": "Cliente", "requerido": true}]},
                {"slug": "breve", "titulo": "Nota breve", "cuerpo": "{nota}", "campos": [{"id": "nota", "etiqueta": "Nota"}]}]
})json";

// Logs the counts and then the text of each problem, so a failing run shows every finding and not
// only the comparison's diff.
void report(const char* screen, const a11y::Audit& a) {
    qInfo("%s: %d interactive, %d bad, %d with markup", screen, a.interactive, int(a.bad.size()), int(a.markup.size()));
    for (const auto& f : a.bad) qInfo("  %s", qPrintable(f.why));
    for (const auto& f : a.markup) qInfo("  %s", qPrintable(f.why));
}

// Fails when nothing interactive was found, since an empty audit would otherwise pass with no
// problems. Bad and markup findings are gathered into one list and compared with an empty list, so
// the failure message lists every problem at once.
void checkClean(const char* screen, QWidget* window) {
    const a11y::Audit a = a11y::audit(window);
    report(screen, a);
    QVERIFY(a.interactive > 0);
    QStringList problems;
    for (const auto& f : a.bad) problems << f.why;
    for (const auto& f : a.markup) problems << f.why;
    QCOMPARE(problems, QStringList());
}

} // namespace

// Each slot builds one screen in its own host, waits until it has loaded, and audits the whole
// window.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void homeScreen();
    void lessonScreen();
    void searchScreen();
    void spreadsheet();
    void generator();
};

void TestAccessibility::homeScreen() {
    fixture::Catalogue cat;
    fixture::Host host(new HomeScreen(cat.library));
    auto* home = qobject_cast<HomeScreen*>(host.top());
    // The audit waits for both the sections and the content, because a half-loaded screen holds
    // fewer objects than a user meets.
    QVERIFY(testkit::waitUntil([&] { return home->sectionsLoaded() && home->isLoaded(); }));
    QVERIFY(host.activate());
    // The focus is placed at the screen's entry before the Tab order is logged, so the log starts
    // where a user would.
    NavStack::focusEntry(home);
    qInfo("home Tab order:\n  %s", qPrintable(a11y::tabOrder(14).join(QStringLiteral("\n  "))));
    checkClean("home", &host.window);
}

void TestAccessibility::lessonScreen() {
    a11y::EveryKindLesson fx;
    std::unique_ptr<fixture::Host> host;
    // openEveryKind creates the host through its second argument; host is empty until this call
    // returns.
    LessonReader* reader = a11y::openEveryKind(fx, host);
    QVERIFY(host->activate());
    NavStack::focusEntry(host->top());
    qInfo("lesson Tab order:\n  %s", qPrintable(a11y::tabOrder(30).join(QStringLiteral("\n  "))));
    checkClean("lesson", &host->window);
    Q_UNUSED(reader);
}

void TestAccessibility::searchScreen() {
    fixture::Catalogue cat;
    fixture::Host host(new SearchScreen(cat.library));
    auto* s = qobject_cast<SearchScreen*>(host.top());
    // Typing waits for the course names, so the query runs against a loaded catalogue.
    QVERIFY(testkit::waitUntil([&] { return !s->courseNames().isEmpty(); }));
    s->field()->insert(QStringLiteral("lección"));
    // The audit runs only once the search has finished and results are shown, so the result list
    // is part of what is checked.
    QVERIFY(testkit::waitUntil([&] { return !s->isBusy() && s->body() == SearchScreen::Body::Results; }));
    checkClean("search", &host.window);
}

void TestAccessibility::spreadsheet() {
    // The tool is built straight from its JSON, and the audit runs right after construction with
    // no wait.
    toolhost::Host host(toolhost::toolOf(kSheetTool));
    checkClean("spreadsheet", &host.window);
}

void TestAccessibility::generator() {
    toolhost::Host host(toolhost::toolOf(kLetterTool));
    checkClean("generator", &host.window);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
