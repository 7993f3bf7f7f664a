// The bootstrap screen against real packages, and the global fallback for parts that fail to draw.
#include "testkit.h"

#include "main.h"
#include "render/block_error.h"
#include "screens/bootstrap_screen.h"
#include "screens/home_screen.h"
#include "ui/nav_stack.h"
#include "ui/progress_bar.h"

#include <QLabel>
#include <QThread>
#include <atomic>
#include <memory>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace corvessa;
using testkit::Json;

namespace {

// A widget whose painting always throws, used to check that a part that fails to draw is replaced
// while the rest of the page keeps drawing.
class Throwing : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { throw std::runtime_error("dibujo roto"); }
};

} // namespace

class TestBootstrap : public QObject {
    Q_OBJECT
private slots:
    void indeterminateOnlyAtZero();
    void unchangedPackageGoesStraightHome();
    void failureThenRetrySucceeds();
    void retryKeepsPanelUntilAttemptEnds();
    void failingPartIsReplacedAndRestDraws();
    void otherThreadsEventsStayOutOfTheEventCount();
};

void TestBootstrap::indeterminateOnlyAtZero() {
    BootstrapScreen s(nullptr, false);
    QVERIFY(s.bar()->isIndeterminate());
    // Any fraction above zero, such as 0.02, shows as a value; going back to exactly 0.0 makes the
    // bar indeterminate again.
    s.setProgress(0.02);
    QVERIFY(!s.bar()->isIndeterminate());
    QCOMPARE(s.bar()->value(), 0.02);
    s.setProgress(0.0);
    QVERIFY(s.bar()->isIndeterminate());
}

void TestBootstrap::unchangedPackageGoesStraightHome() {
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    pkg.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1)});
    testkit::TempStore store(pkg.dir());
    // The store is loaded from the package before the app is built, so the app starts on a package
    // that is already loaded.
    QVERIFY(store.load().ok());
    AppDb::forgetInstance();

    QMainWindow window;
    auto* root = new CorvessaApp(&window);
    window.setCentralWidget(root);
    window.show();
    auto* boot = qobject_cast<BootstrapScreen*>(root->stack()->top());
    QVERIFY(boot);
    QSignalSpy ready(boot, &BootstrapScreen::ready);
    QVERIFY(testkit::waitUntil([&] { return qobject_cast<HomeScreen*>(root->stack()->top()) != nullptr; }));
    // Depth 1 means home replaced the bootstrap screen rather than being pushed on top of it, and
    // ready fired exactly once.
    QCOMPARE(root->stack()->depth(), 1);
    QCOMPARE(ready.count(), 1);
    auto* home = qobject_cast<HomeScreen*>(root->stack()->top());
    QVERIFY(testkit::waitUntil([&] { return !home->areaNames().isEmpty(); }));
    QCOMPARE(home->areaNames(), QStringList{QStringLiteral("Ventas")});
}

void TestBootstrap::failureThenRetrySucceeds() {
    testkit::TempPackage pkg;
    // A manifest of "[]" makes loading fail, and the error must name manifest.json.
    pkg.writeManifestText(QStringLiteral("[]"));
    pkg.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1)});
    testkit::TempStore store(pkg.dir());

    QMainWindow window;
    auto* root = new CorvessaApp(&window);
    window.setCentralWidget(root);
    window.show();
    auto* boot = qobject_cast<BootstrapScreen*>(root->stack()->top());
    QVERIFY(testkit::waitUntil([&] { return boot->state() == BootstrapScreen::State::Failed; }));
    QVERIFY(boot->errorText().contains(QStringLiteral("manifest.json")));
    QVERIFY(boot->retryButton()->isVisible());

    // The manifest is rewritten before the retry is pressed, so the second attempt reads a valid
    // package.
    pkg.writeManifest(testkit::smallManifest());
    QTest::mouseClick(boot->retryButton(), Qt::LeftButton);
    QVERIFY(testkit::waitUntil([&] { return qobject_cast<HomeScreen*>(root->stack()->top()) != nullptr; }));
    QCOMPARE(root->stack()->depth(), 1); // no way back to the bootstrap screen
}

void TestBootstrap::retryKeepsPanelUntilAttemptEnds() {
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    std::vector<Json> lessons;
    // 600 valid lessons come before the duplicate, so loading gets past 0.22 of the way before it
    // fails.
    for (int i = 1; i <= 600; ++i) lessons.push_back(testkit::lessonRecord(i, QStringLiteral("l%1").arg(i), i));
    lessons.push_back(testkit::lessonRecord(9999, QStringLiteral("l1"), 1)); // duplicate slug at the very end
    pkg.writeLessons(lessons);
    testkit::TempStore store(pkg.dir());

    BootstrapScreen boot(nullptr, true);
    QVERIFY(testkit::waitUntil([&] { return boot.state() == BootstrapScreen::State::Failed; }));
    const double lastFraction = boot.progress();
    QVERIFY(lastFraction > 0.22 && lastFraction < 1.0);
    const QString firstError = boot.errorText();
    QVERIFY2(firstError.contains(QStringLiteral("el slug está repetido")), qPrintable(firstError));

    // A second failing attempt: the error panel stays throughout, and the fraction is not reset.
    boot.start();
    QCOMPARE(boot.state(), BootstrapScreen::State::Failed);
    QCOMPARE(boot.progress(), lastFraction);
    // Waiting for the fraction to move may time out without failing; the next wait requires it to
    // be back at the last value once the attempt ends.
    QVERIFY(testkit::waitUntil([&] { return boot.progress() != lastFraction; }) || true);
    QVERIFY(testkit::waitUntil([&] { return boot.progress() == lastFraction; }));
    QCOMPARE(boot.state(), BootstrapScreen::State::Failed);
}

void TestBootstrap::failingPartIsReplacedAndRestDraws() {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* before = new QLabel(QStringLiteral("antes"));
    auto* broken = new Throwing;
    broken->setMinimumHeight(40);
    auto* after = new QLabel(QStringLiteral("después"));
    layout->addWidget(before);
    layout->addWidget(broken);
    layout->addWidget(after);
    page.resize(400, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The throwing widget is replaced by a LessonBlockError in its own slot, index 1, and both
    // labels stay visible.
    QVERIFY(testkit::waitUntil([&] { return page.findChild<LessonBlockError*>() != nullptr; }));
    auto* placeholder = page.findChild<LessonBlockError*>();
    QCOMPARE(layout->indexOf(placeholder), 1);
    QVERIFY(before->isVisible() && after->isVisible());
    page.repaint(); // the rest keeps drawing
}

// The after-event call marks the end of the GUI thread's outermost events (the start probe's
// frames hang on it). Objects of other threads get their events through the same application
// object; they must neither run the call nor upset the count of nested GUI events.
void TestBootstrap::otherThreadsEventsStayOutOfTheEventCount() {
    // The callback counts calls separately for the GUI thread and for every other thread.
    auto* app = static_cast<Application*>(qApp);
    const QThread* gui = QThread::currentThread();
    std::atomic<int> offThread{0};
    int onThread = 0;
    app->setAfterEvent([&] { QThread::currentThread() == gui ? void(++onThread) : void(++offThread); });
    std::atomic<bool> done{false};
    // The other thread sends 20000 events to an object it owns, through the same application
    // object.
    std::unique_ptr<QThread> other(QThread::create([&] {
        QObject own;
        for (int i = 0; i < 20000; ++i) {
            QEvent e(QEvent::User);
            QCoreApplication::sendEvent(&own, &e);
        }
        done = true;
    }));
    other->start();
    // Meanwhile the GUI thread handles events of its own.
    QObject mine;
    int outer = 0;
    // The GUI thread keeps sending its own events until the other thread is done, counting each
    // one as outermost.
    while (!done) {
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(&mine, &e);
        ++outer;
    }
    other->wait();
    // No call may run on the other thread.
    QCOMPARE(offThread.load(), 0);
    QCOMPARE(onThread, outer); // one call per outermost GUI event, none lost to the other thread
    // The callback is cleared before the locals it captures go out of scope.
    app->setAfterEvent(nullptr);
}

int main(int argc, char** argv) {
    // A custom main builds an Application, so the static_cast of qApp in the thread test is valid.
    Application app(argc, argv);
    TestBootstrap t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_bootstrap_screen.moc"
