// The licences screen: every component the program links or ships has an entry with its full
// licence text, the entries open by keyboard, and the about dialog leads there.
#include "catalogue_fixture.h"
#include "screen_host.h"

#include "data/assets.h"
#include "data/licenses.h"
#include "screens/about_dialog.h"
#include "screens/home_screen.h"
#include "screens/licenses_screen.h"
#include "ui/focus_ring.h"
#include "ui/card.h"
#include "ui/expandable_tile.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

using namespace corvessa;
using fixture::Host;

class TestLicensesScreen : public QObject {
    Q_OBJECT
private slots:
    void everyComponentHasItsTexts();
    void everythingLinkedOrShippedHasAnEntry();
    void entriesOpenByKeyboard();
    void missingListIsSaid();
    void aboutDialogLeadsToLicences();
};

namespace {

const LicenseComponent* coverOf(const QList<LicenseComponent>& list, const QString& name) {
    for (const LicenseComponent& c : list)
        if (c.coversName(name)) return &c;
    return nullptr;
}

} // namespace

void TestLicensesScreen::everyComponentHasItsTexts() {
    const QList<LicenseComponent> list = Licenses::read(Licenses::folder());
    QVERIFY(list.size() >= 6);
    for (const LicenseComponent& c : list) {
        QVERIFY2(!c.name.isEmpty() && !c.license.isEmpty() && !c.files.isEmpty(), qPrintable(c.name));
        for (const QString& file : c.files)
            QVERIFY2(Licenses::text(Licenses::folder(), file).size() > 300, qPrintable(c.name + ": " + file));
    }
    // Versions the build knows are filled in, not left as placeholders.
    QCOMPARE(coverOf(list, QStringLiteral("libQt6Core.so.6"))->version, QStringLiteral(QT_VERSION_STR));
    for (const LicenseComponent& c : list) QVERIFY2(!c.version.contains(QLatin1Char('@')), qPrintable(c.name));
}

void TestLicensesScreen::everythingLinkedOrShippedHasAnEntry() {
    const QList<LicenseComponent> list = Licenses::read(Licenses::folder());
    // Every font file shipped in the data folder.
    const QStringList fonts = QDir(QDir(Assets::dataDir()).filePath(QStringLiteral("fonts"))).entryList(QDir::Files);
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts) QVERIFY2(coverOf(list, font), qPrintable(font));
    // Every Qt and SQLite library loaded into this process (the program loads the same ones).
    QStringList libraries;
#ifdef Q_OS_LINUX
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    static const QRegularExpression thirdParty(QStringLiteral("/(libQt6[^/\\s]*|libsqlite3[^/\\s]*)$"));
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const auto m = thirdParty.match(QString::fromUtf8(line).trimmed());
        if (m.hasMatch() && !libraries.contains(m.captured(1))) libraries << m.captured(1);
    }
    QVERIFY(libraries.size() >= 4); // Core, Gui, Widgets, SQLite at least
#endif
    for (const QString& library : libraries) QVERIFY2(coverOf(list, library), qPrintable(library));
    // Compiled in, so it has no file of its own.
    QVERIFY(coverOf(list, QStringLiteral("nlohmann")));
}

void TestLicensesScreen::entriesOpenByKeyboard() {
    Host host(new LicensesScreen());
    QVERIFY(host.activate());
    auto* screen = qobject_cast<LicensesScreen*>(host.top());
    QVERIFY(screen);
    const auto tiles = screen->componentTiles();
    QCOMPARE(tiles.size(), Licenses::read(Licenses::folder()).size());
    ExpandableTile* qt = tiles.first();
    QCOMPARE(qt->title(), QStringLiteral("Qt"));
    QCOMPARE(qt->subtitle(), QStringLiteral("versión %1 · GNU LGPL versión 3").arg(QT_VERSION_STR));
    QVERIFY(!qt->isExpanded());
    qt->header()->setFocus();
    QTest::keyClick(qt->header(), Qt::Key_Return);
    QVERIFY(qt->isExpanded());
    const auto texts = qt->body()->findChildren<QPlainTextEdit*>(QStringLiteral("LicenseText"));
    QCOMPARE(texts.size(), 2); // the LGPL and the GPL it builds on
    QVERIFY(texts.first()->toPlainText().contains(QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE")));
    QVERIFY(texts.first()->isReadOnly());
    QVERIFY(!texts.first()->accessibleName().isEmpty());
    // The note says the Qt libraries may be replaced.
    QVERIFY(fixture::visibleTexts(qt->body()).join(' ').contains(QStringLiteral("Puedes reemplazar esas bibliotecas")));
    // Tab moves from the header into the text and on, never trapped inside it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), texts.first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != texts.first());
}

void TestLicensesScreen::missingListIsSaid() {
    QTemporaryDir empty;
    Host host(new LicensesScreen(empty.path()));
    auto* failure = host.top()->findChild<TextLabel*>(QStringLiteral("LicensesFailure"));
    QVERIFY(failure);
    QVERIFY(failure->text().startsWith(QStringLiteral("No se encontraron los textos de las licencias en")));
    QVERIFY(qobject_cast<LicensesScreen*>(host.top())->componentTiles().isEmpty());
}

void TestLicensesScreen::aboutDialogLeadsToLicences() {
    fixture::Catalogue cat;
    Host host(new HomeScreen(cat.library));
    auto* home = qobject_cast<HomeScreen*>(host.top());
    QTest::mouseClick(home->aboutButton(), Qt::LeftButton);
    auto* dialog = home->findChild<AboutDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->licensesButton()->text(), QStringLiteral("Licencias"));
    // Beside the credits button, on the same row.
    QCOMPARE(dialog->licensesButton()->geometry().center().y(), dialog->creditsButton()->geometry().center().y());
    QTest::mouseClick(dialog->licensesButton(), Qt::LeftButton);
    QVERIFY(fixture::waitForTop<LicensesScreen>(host));
    QCOMPARE(host.stack()->depth(), 2);
    // Out again by Escape, a key: the keyboard is in use, so where the focus landed is ringed.
    QVERIFY(host.activate());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : host.top(), Qt::Key_Escape);
    QVERIFY(testkit::waitUntil([&] { return host.top() == home; }));
    QTRY_VERIFY(FocusRing::instance().target() != nullptr);
    QCOMPARE(FocusRing::instance().target(), QApplication::focusWidget());
    QVERIFY(home->isAncestorOf(FocusRing::instance().target()));
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    AppTheme::build(app);
    TestLicensesScreen t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_licenses_screen.moc"
