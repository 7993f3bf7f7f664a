// The image credits screen and the about dialog on seeded catalogues.
#include "catalogue_fixture.h"
#include "screen_host.h"

#include "screens/about_dialog.h"
#include "screens/credits_screen.h"
#include "screens/home_screen.h"
#include "ui/card.h"
#include "ui/expandable_tile.h"

#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolButton>

using namespace corvessa;
using fixture::Host;

class TestCreditsScreen : public QObject {
    Q_OBJECT
private slots:
    void authorsAndImages();
    void noCredits();
    void imageOpensItsLesson();
    void aboutDialogLeadsToCredits();
};

namespace {

CreditsScreen* loaded(Host& host) {
    auto* s = qobject_cast<CreditsScreen*>(host.top());
    return testkit::waitUntil([&] { return s->isLoaded(); }) ? s : nullptr;
}

QList<QStringList> imagesOf(ExpandableTile* tile) {
    QList<QStringList> out;
    for (const Card* row : tile->body()->findChildren<Card*>(QStringLiteral("CreditEntry"))) out << fixture::visibleTexts(row);
    return out;
}

} // namespace

// The default catalogue credits four images to four different authors, so there are four tiles,
// each with the subtitle "1 imagen". Every tile starts collapsed.
void TestCreditsScreen::authorsAndImages() {
    fixture::Catalogue cat;
    Host host(new CreditsScreen(cat.library));
    CreditsScreen* s = loaded(host);
    QVERIFY(s);
    // The intro counts the images and lists the licences that occur; the second line tells the
    // user that tapping a credit opens its lesson.
    QCOMPARE(s->introLines(), (QStringList{"4 fotografías e ilustraciones, agrupadas por autor.",
                                           "Licencias: CC BY, CC BY-SA y CC0. Toca un crédito para abrir la lección donde "
                                           "aparece la imagen."}));
    QStringList titles, subtitles;
    for (ExpandableTile* t : s->authorTiles()) {
        titles << t->title();
        subtitles << t->subtitle();
        // Each tile must start collapsed, so its entries are hidden until the user opens it.
        QVERIFY(!t->isExpanded());
    }
    // Sorted by the lower-cased author; an account number is named after its site.
    QCOMPARE(titles, (QStringList{"Pixabay · 12345", "Alfa", "beta", "Sin autor"}));
    QCOMPARE(subtitles, (QStringList{"1 imagen", "1 imagen", "1 imagen", "1 imagen"}));

    const auto tiles = s->authorTiles();
    // setExpanded opens the tile and makes its body visible. The check that follows needs the body
    // visible because it reads only visible texts.
    tiles.at(0)->setExpanded(true);
    QVERIFY(tiles.at(0)->body()->isVisible());
    // Each entry card gives its title first. Its second line joins the source, the licence and the
    // lesson with middle dots.
    QCOMPARE(imagesOf(tiles.at(0)), (QList<QStringList>{{"uno, dos, tres, cuatro…", "Pixabay · CC0 · lección l1"}}));
    // Emitting the header's activated signal has the same effect as a click: the tile expands.
    emit tiles.at(2)->header()->activated();
    QVERIFY(tiles.at(2)->isExpanded());
    QCOMPARE(imagesOf(tiles.at(2)), (QList<QStringList>{{"Un pincel", "Wikimedia · CC BY · lección l1"}}));
    // Without a title, the file path.
    tiles.at(3)->setExpanded(true);
    QCOMPARE(imagesOf(tiles.at(3)), (QList<QStringList>{{"images/d.webp", "Pixabay · CC0 · lección l2"}}));
    // Collapsing the tile hides its body again, so the entries it holds are no longer visible.
    tiles.at(0)->setExpanded(false);
    QVERIFY(!tiles.at(0)->body()->isVisible());
}

// With credits switched off in the fixture, the screen explains why it lists nothing and builds no
// author tiles at all.
void TestCreditsScreen::noCredits() {
    fixture::Options o;
    o.credits = false;
    fixture::Catalogue cat(o);
    Host host(new CreditsScreen(cat.library));
    CreditsScreen* s = loaded(host);
    QVERIFY(s);
    QCOMPARE(s->introLines(), (QStringList{"Este paquete no tiene imágenes externas con crédito registrado.",
                                           "Las ilustraciones de las lecciones vienen incluidas en el propio material del curso."}));
    QVERIFY(s->authorTiles().isEmpty());
}

void TestCreditsScreen::imageOpensItsLesson() {
    fixture::Catalogue cat;
    fixture::LessonStandIn reader;
    Host host(new CreditsScreen(cat.library));
    CreditsScreen* s = loaded(host);
    QVERIFY(s);
    // In sort order, index 1 is the "Alfa" tile. Its single image belongs to lesson l2 of course
    // c1.
    ExpandableTile* alfa = s->authorTiles().at(1);
    alfa->setExpanded(true);
    auto* row = alfa->body()->findChild<Card*>(QStringLiteral("CreditEntry"));
    // activate gives the host window keyboard focus. Without it, the focus and the Space key below
    // would not reach the entry card.
    QVERIFY(host.activate());
    row->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row, Qt::Key_Space);
    // Opening the lesson pushes the reader, found by its object name "LessonStandIn", on top of
    // the stack. The wait covers the time the push takes.
    QVERIFY(testkit::waitUntil([&] { return host.top()->objectName() == QLatin1String("LessonStandIn"); }));
    QCOMPARE(reader.opened, QStringList{"l2"});
    QCOMPARE(reader.courses, QStringList{"c1"});
    // No module name: the reader names the course.
    QCOMPARE(reader.modules.value(0), std::optional<QString>());
}

namespace {

// A style that puts icons on dialog buttons, as many desktop themes do, for as long as it lives.
class DialogButtonIcons : public QProxyStyle {
public:
    // Builds the base style by name through QStyleFactory and hands it to QProxyStyle, which then
    // owns it.
    explicit DialogButtonIcons(const QString& base) : QProxyStyle(QStyleFactory::create(base)) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Only the dialog-button-icons hint is forced on. Every other hint is answered by the base
        // style.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Scope guard for the application style. The constructor remembers the current style's name and
// installs the icon proxy; the destructor installs a fresh style of that same name. It is declared
// before the Host, so it is destroyed after the host's widgets.
struct StyleWithDialogIcons {
    StyleWithDialogIcons() : base(QApplication::style()->name()) { QApplication::setStyle(new DialogButtonIcons(base)); }
    ~StyleWithDialogIcons() { QApplication::setStyle(QStyleFactory::create(base)); }
    QString base;
};

} // namespace

void TestCreditsScreen::aboutDialogLeadsToCredits() {
    fixture::Catalogue cat;
    // The icon style must be installed before the home screen, and so the about dialog, is built.
    // The button box reads the hint when it creates its buttons.
    StyleWithDialogIcons icons;
    Host host(new HomeScreen(cat.library));
    auto* home = qobject_cast<HomeScreen*>(host.top());
    // Clicking the about button opens the AboutDialog as a child of the home screen, which is why
    // findChild on home finds it.
    QTest::mouseClick(home->aboutButton(), Qt::LeftButton);
    auto* dialog = home->findChild<AboutDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(AboutDialog::legalNote().contains(AboutDialog::portalHost()));
    QVERIFY(fixture::visibleTexts(dialog).contains(QStringLiteral("Corvessa")));
    QCOMPARE(dialog->creditsButton()->text(), QStringLiteral("Ver créditos de imagen"));
    // The toolkit's own close button is there too.
    QPushButton* close = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    QCOMPARE(close->text(), QStringLiteral("Cerrar"));
    // The style asks for icons on dialog buttons, so a null icon here shows the dialog clears the
    // icon the button box would otherwise set.
    QVERIFY(close->icon().isNull()); // the platform's icon for it is missing from many themes
    // The wrapped legal note gets every line it needs.
    auto* legal = dialog->findChild<TextLabel*>(QStringLiteral("LegalNote"));
    // First waits until layout gives the label at least the height its wrapped text needs at its
    // width. Then it requires that height to exceed one and a half lines, so the note really
    // wraps.
    QVERIFY(testkit::waitUntil([&] { return legal->height() >= legal->heightForWidth(legal->width()); }));
    QVERIFY(legal->heightForWidth(legal->width()) > legal->fontMetrics().height() * 1.5);
    QTest::mouseClick(dialog->creditsButton(), Qt::LeftButton);
    // Passes whether the dialog hides at once or is deleted shortly after the click.
    QVERIFY(!dialog->isVisible() || testkit::waitUntil([&] { return !home->findChild<AboutDialog*>(); }));
    QVERIFY(fixture::waitForTop<CreditsScreen>(host));
    // Depth 2 means the credits screen was pushed over the home screen rather than replacing it.
    QCOMPARE(host.stack()->depth(), 2);
}

int main(int argc, char** argv) {
    // The application object and its theme are set up once, before qExec runs the test functions.
    Application app(argc, argv);
    AppTheme::build(app);
    TestCreditsScreen t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_credits_screen.moc"
