// The program draws its bootstrap frame with part of the theme (palette and body font; the tile
// and lines are prepared pictures) and completes the theme afterwards: the panel must look the
// same both ways, it must not wait for the system's font configuration, and nothing else may be
// shown before the theme is complete.
#include "testkit.h"

#include "app_theme.h"
#include "main.h"
#include "screens/bootstrap_screen.h"
#include "ui/text_label.h"
#include "theme_fonts.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace corvessa;

class TestBootstrapFirstFrame : public QObject {
    Q_OBJECT
private slots:
    void panelLooksTheSameBeforeTheWholeTheme();
    void failureCompletesTheTheme();
    void everyShippedFaceIsThereOnceLoaded();
};

void TestBootstrapFirstFrame::panelLooksTheSameBeforeTheWholeTheme() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // The start reads the font configuration on another thread: drawing the panel must not wait
    // for it. Completing the theme registers faces, which does.
    int waited = 0;
    themefonts::setFontConfigurationGate([&waited] { ++waited; });
    themefonts::buildForBootstrap(*app);
    QVERIFY(app->styleSheet().isEmpty());
    BootstrapScreen s(nullptr, false);
    s.setProgress(0.4); // a still bar: the moving one differs from grab to grab
    s.resize(1240, 860);
    const QImage early = s.grab().toImage();
    QCOMPARE(waited, 0);
    // The lines are prepared pictures, and say what they show.
    for (const appmark::PreparedLine& line : BootstrapScreen::preparedLines()) {
        auto* picture = s.findChild<TextLabel*>(QStringLiteral("Linea-") + line.stem);
        QVERIFY(picture && picture->drawsPrepared());
        QCOMPARE(picture->accessibleName(), line.text);
    }

    themefonts::completeForHome();
    QCOMPARE(waited, 1);
    QCOMPARE(app->styleSheet(), AppTheme::styleSheet());
    QVERIFY(QFontDatabase::styles(AppTheme::uiFamily()).contains(QStringLiteral("Medium")));
    const QImage complete = s.grab().toImage();
    QCOMPARE(early.size(), complete.size());
    QVERIFY2(early == complete, "the bootstrap panel changed once the whole theme was applied");

    // A second call leaves the style sheet as it is (setting it again would polish every widget).
    app->setStyleSheet(app->styleSheet() + QStringLiteral("\n/* marca */"));
    themefonts::completeForHome();
    QVERIFY(app->styleSheet().endsWith(QStringLiteral("/* marca */")));
    app->setStyleSheet(QString());
}

void TestBootstrapFirstFrame::failureCompletesTheTheme() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    app->setStyleSheet(QString());
    BootstrapScreen s(nullptr, false);
    s.showFailure(QStringLiteral("No se pudo leer el paquete de contenido."));
    // The retry button is drawn with the style sheet's filled look.
    QCOMPARE(app->styleSheet(), AppTheme::styleSheet());
    QCOMPARE(s.retryButton()->property("kind").toString(), QStringLiteral("filled"));
}

// A shipped face is registered only where the system's fonts lack it; either way every face the
// portal draws with is in the font database once the fonts are loaded.
void TestBootstrapFirstFrame::everyShippedFaceIsThereOnceLoaded() {
    QVERIFY(AppTheme::loadFonts());
    const QStringList roboto = QFontDatabase::styles(AppTheme::uiFamily());
    for (const char* style : {"Thin", "Light", "Regular", "Italic", "Medium", "Medium Italic", "Bold", "Bold Italic", "Black"})
        QVERIFY2(roboto.contains(QLatin1String(style)), style);
    const QStringList mono = QFontDatabase::styles(AppTheme::monoFamily());
    QVERIFY(mono.contains(QStringLiteral("Book")) && mono.contains(QStringLiteral("Bold")));
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    TestBootstrapFirstFrame t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_bootstrap_screen_first_frame.moc"
