#include "main.h"

#include "app_theme.h"
#include "start_fonts.h"
#include "theme_fonts.h"
#include "data/app_db.h"
#include "data/assets.h"
#include "render/block_error.h"
#include "screens/bootstrap_screen.h"
#include "ui/app_mark.h"
#include "ui/nav_stack.h"
#include "ui/window_memory.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMainWindow>
#include <QThread>
#include <QVBoxLayout>

namespace corvessa {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Corvessa"));
    setApplicationDisplayName(QStringLiteral("Corvessa"));
    // Only texts supplied by the toolkit itself follow this locale; ours are Spanish literals.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The toolkit's own texts (edit menus, standard buttons) in Spanish: from the toolkit's
    // translations folder, or a "translations" folder beside the program when it is deployed.
    auto* toolkit = new QTranslator(this);
    for (const QString& dir : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QCoreApplication::applicationDirPath() + QStringLiteral("/translations")})
        if (toolkit->load(QStringLiteral("qtbase_es"), dir)) {
            installTranslator(toolkit);
            break;
        }
}

Application::~Application() { AppDb::closeForExit(); }

bool Application::notify(QObject* receiver, QEvent* event) {
    // Other threads deliver their own objects' events here too (an image decoder's plugin moving
    // between threads): they take no part in the GUI thread's event depth, which they would
    // otherwise corrupt, and never run the after-event call.
    const bool guiThread = QThread::currentThread() == thread();
    bool handled = true;
    if (guiThread) ++m_depth;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (...) {
        if (auto* w = qobject_cast<QWidget*>(receiver)) replaceWithBlockError(w);
    }
    if (guiThread && --m_depth == 0 && m_afterEvent) m_afterEvent();
    return handled;
}

CorvessaApp::CorvessaApp(QWidget* parent, QWidget* firstScreen) : QWidget(parent) {
    setObjectName(QStringLiteral("CorvessaApp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new NavStack(this);
    layout->addWidget(m_stack);
    m_stack->push(firstScreen ? firstScreen : new BootstrapScreen);
}

std::optional<QString> parseArguments(const QStringList& arguments, StartOptions& out) {
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--content")) {
            if (i + 1 >= arguments.size()) return QStringLiteral("Falta la carpeta después de --content");
            out.contentDir = QDir(arguments.at(++i)).absolutePath();
        } else if (a.startsWith(QLatin1String("--content="))) {
            out.contentDir = QDir(a.mid(10)).absolutePath();
        } else if (a == QLatin1String("--measure-start")) {
            out.measureStart = true;
        }
    }
    return std::nullopt;
}

CorvessaApp* startModule(QMainWindow& window, const StartOptions& options) {
    if (!options.contentDir.isEmpty()) Assets::setContentDir(options.contentDir);
    themefonts::setFontConfigurationGate(options.awaitFonts);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) themefonts::buildForBootstrap(*app);
    auto* root = new CorvessaApp(&window);
    // The rest of the start waits until home is on screen: every face, and the window icon drawn
    // at every size.
    afterHome(root, [] {
        warmFonts();
        QApplication::setWindowIcon(appmark::icon());
    });
    window.setCentralWidget(root);
    if (!options.measureStart) rememberWindow(window);
    return root;
}

} // namespace corvessa
