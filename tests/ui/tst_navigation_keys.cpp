// The keyboard answers everywhere: Back by Escape, Alt+Left and the mouse's Back button from any
// pushed screen (also after a dialog and after the focused widget went away), focus back on the
// opener after a pop, Enter pressing the focused button, and one focus ring that follows the
// keyboard.
#include "main.h"
#include "testkit.h"
#include "ui/app_bar.h"
#include "ui/card.h"
#include "ui/focus_ring.h"
#include "ui/nav_stack.h"
#include "app_theme.h"

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace corvessa;

namespace {

struct Window {
    Window() {
        window.resize(800, 600);
        root = new QWidget;
        auto* col = new QVBoxLayout(root);
        opener = new QPushButton(QStringLiteral("Abrir"), root);
        other = new QPushButton(QStringLiteral("Otro"), root);
        col->addWidget(opener);
        col->addWidget(other);
        app = new CorvessaApp(&window, root);
        window.setCentralWidget(app);
        window.show();
        window.activateWindow();
    }
    NavStack* stack() const { return app->stack(); }
    QMainWindow window;
    CorvessaApp* app;
    QWidget* root;
    QPushButton* opener;
    QPushButton* other;
};

// The screen kinds: one with a bar and a field, one with a card only, one with nothing focusable.
QWidget* screenOfKind(const QString& kind) {
    auto* screen = new QWidget;
    auto* col = new QVBoxLayout(screen);
    if (kind == QLatin1String("bar")) {
        col->addWidget(new AppBar(QStringLiteral("Pantalla")));
        col->addWidget(new QLineEdit(screen));
    } else if (kind == QLatin1String("card")) {
        col->addWidget(new Card(screen, true));
    }
    col->addStretch(1);
    return screen;
}

void gesture(const QString& how) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (how == QLatin1String("escape")) QTest::keyClick(target, Qt::Key_Escape);
    else if (how == QLatin1String("alt+left")) QTest::keyClick(target, Qt::Key_Left, Qt::AltModifier);
    else {
        QWidget* under = QApplication::activeWindow()->childAt(QPoint(300, 300));
        QTest::mousePress(under ? under : QApplication::activeWindow(), Qt::BackButton, {}, QPoint(5, 5));
    }
}

} // namespace

class TestNavigationKeys : public QObject {
    Q_OBJECT
private slots:
    void backGestures_data();
    void backGestures();
    void rootIgnoresBack();
    void escapeAfterDialog();
    void escapeAfterFocusedWidgetWentAway();
    void enterPressesButtons_data();
    void enterPressesButtons();
    void ringFollowsTheKeyboard();
};

void TestNavigationKeys::backGestures_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");
    for (const char* kind : {"bar", "card", "empty"})
        for (const char* how : {"escape", "alt+left", "mouse"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kind), QLatin1String(how))))
                << QString::fromLatin1(kind) << QString::fromLatin1(how);
}

void TestNavigationKeys::backGestures() {
    QFETCH(QString, kind);
    QFETCH(QString, how);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.opener->setFocus(Qt::TabFocusReason);
    bool closed = false;
    w.stack()->push(screenOfKind(kind), [&closed] { closed = true; });
    QCOMPARE(w.stack()->depth(), 2);
    // The focus went into the new screen.
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused && (focused == w.stack()->top() || w.stack()->top()->isAncestorOf(focused)));
    gesture(how);
    QCOMPARE(w.stack()->depth(), 1);
    QVERIFY(closed);
    QCOMPARE(QApplication::focusWidget(), w.opener);
    // Twice more: the root stays.
    gesture(how);
    QCOMPARE(w.stack()->depth(), 1);
}

void TestNavigationKeys::rootIgnoresBack() {
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.opener->setFocus();
    QTest::keyClick(w.opener, Qt::Key_Escape);
    QCOMPARE(w.stack()->depth(), 1);
    QCOMPARE(w.stack()->top(), w.root);
}

void TestNavigationKeys::escapeAfterDialog() {
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.opener->setFocus();
    // As from the about dialog: the dialog closes and a screen is pushed in the same turn.
    auto* dialog = new QDialog(w.root);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* go = new QPushButton(QStringLiteral("Ver créditos"), dialog);
    QObject::connect(go, &QPushButton::clicked, dialog, [&w, dialog] {
        dialog->accept();
        w.stack()->push(screenOfKind(QStringLiteral("bar")));
    });
    dialog->open();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    go->setFocus();
    QTest::keyClick(go, Qt::Key_Return);
    QCOMPARE(w.stack()->depth(), 2);
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    gesture(QStringLiteral("escape"));
    QCOMPARE(w.stack()->depth(), 1);
    QCOMPARE(QApplication::focusWidget(), w.opener);
}

void TestNavigationKeys::escapeAfterFocusedWidgetWentAway() {
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    auto* screen = screenOfKind(QStringLiteral("empty"));
    auto* next = new QPushButton(QStringLiteral("Siguiente lección"), screen);
    w.stack()->push(screen);
    next->setFocus(Qt::TabFocusReason);
    // The footer button is replaced under the keyboard's feet, as when the next lesson opens.
    QObject::connect(next, &QPushButton::clicked, screen, [next] { next->deleteLater(); });
    QTest::keyClick(next, Qt::Key_Return);
    QTest::qWait(50);
    gesture(QStringLiteral("escape"));
    QCOMPARE(w.stack()->depth(), 1);
}

void TestNavigationKeys::enterPressesButtons_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestNavigationKeys::enterPressesButtons() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    auto* tool = new QToolButton(w.root);
    tool->setFocusPolicy(Qt::StrongFocus);
    tool->show();
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(w.opener), static_cast<QAbstractButton*>(tool)}) {
        QSignalSpy clicked(b, &QAbstractButton::clicked);
        b->setFocus();
        QTest::keyClick(b, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicked.size(), 1);
        QTest::keyClick(b, Qt::Key(key), Qt::ControlModifier); // Ctrl+Enter is someone else's
        QCOMPARE(clicked.size(), 1);
    }
    // A disabled button stays silent.
    w.other->setFocus();
    w.other->setEnabled(false);
    QSignalSpy silent(w.other, &QAbstractButton::clicked);
    QTest::keyClick(w.window.focusWidget() ? w.window.focusWidget() : &w.window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(silent.size(), 0);
}

void TestNavigationKeys::ringFollowsTheKeyboard() {
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    auto* field = new QLineEdit(w.root);
    w.root->layout()->addWidget(field);
    field->show();
    QTest::mouseClick(w.other, Qt::LeftButton);
    w.opener->setFocus(Qt::OtherFocusReason);
    QCOMPARE(FocusRing::instance().target(), nullptr); // after a click, no ring on buttons
    QTest::keyClick(w.opener, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.other);
    QCOMPARE(FocusRing::instance().target(), w.other);
    const QRect ring = FocusRing::instance().ringRect();
    const QRect own(w.other->mapTo(&w.window, QPoint(0, 0)), w.other->size());
    QVERIFY(ring.contains(own));
    QVERIFY(ring != own); // drawn outside the widget where there is room
    QTest::mouseClick(field, Qt::LeftButton);
    QCOMPARE(FocusRing::instance().target(), field); // text fields keep it after a click
    QTest::mouseClick(w.opener, Qt::LeftButton);
    w.opener->setFocus();
    QCOMPARE(FocusRing::instance().target(), nullptr);
    // Its colour is none of the verdict colours.
    for (const QColor& verdict : {Palette::green, Palette::red, Palette::amber}) QVERIFY(FocusRing::colour != verdict);
    // The ring is really painted: the window's pixels at the ring carry the ring's colour.
    QTest::keyClick(w.opener, Qt::Key_Tab);
    const QImage shot = w.window.grab().toImage();
    const QRect r = FocusRing::instance().ringRect();
    const QColor edge = shot.pixelColor(r.center().x(), r.top() + 1);
    QVERIFY2(qAbs(edge.blue() - FocusRing::colour.blue()) < 40 && qAbs(edge.red() - FocusRing::colour.red()) < 40,
             qPrintable(edge.name()));
}

QTEST_MAIN(TestNavigationKeys)
#include "tst_navigation_keys.moc"
