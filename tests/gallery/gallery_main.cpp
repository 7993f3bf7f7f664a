// Renders every registered scene into PNG files at 1240×860 and 800×860.
#include "gallery.h"
#include "testkit.h"

#include "app_theme.h"
#include "theme_fonts.h"
#include "main.h"
#include "ui/nav_stack.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTemporaryDir>
#include <cstdio>

namespace gallery {

// The vector is a function-local static, created on first call, so Registration objects built
// during static initialisation in any scene file can append to it whatever order the files
// initialise in.
std::vector<Scene>& scenes() {
    static std::vector<Scene> all;
    return all;
}

// Registration does all its work in its constructor: a namespace-scope Registration adds its scene
// before main runs, and main draws the scenes in the order they were appended.
Registration::Registration(Scene scene) { scenes().push_back(std::move(scene)); }

} // namespace gallery

int main(int argc, char** argv) {
    corvessa::Application app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("out"), QStringLiteral("Output folder"), QStringLiteral("dir"), QStringLiteral("gallery-out")});
    parser.addOption({QStringLiteral("only"), QStringLiteral("Only scenes whose name contains this"), QStringLiteral("text")});
    // Only the faces the program registers before its first frame: home scenes drawn this way must
    // match the ones drawn with every face.
    parser.addOption({QStringLiteral("first-frame-fonts"), QStringLiteral("Register only the start-up faces")});
    parser.process(app);
    if (parser.isSet(QStringLiteral("first-frame-fonts"))) corvessa::themefonts::buildForFirstFrame(app);
    else corvessa::AppTheme::build(app);

    // The temporary folder lives until main returns and is removed with it; AppDb is pointed at it
    // before the content loads, so the database this run writes lands there.
    QTemporaryDir dbDir;
    corvessa::AppDb::setFolderOverride(dbDir.path());
    gallery::Context ctx;
    {
        std::optional<corvessa::Result<std::shared_ptr<corvessa::Library>>> out;
        QObject owner;
        // Loading reports through the callback; waitUntil keeps the program running for up to
        // 120000 ms until the callback has filled out, and an out still empty afterwards is
        // reported as a timeout.
        corvessa::Library::load(&owner, {}, [&](auto r) { out = r; });
        testkit::waitUntil([&] { return out.has_value(); }, 120000);
        if (!out || !out->ok()) {
            std::fprintf(stderr, "gallery: content could not be loaded: %s\n", out ? qPrintable(out->error()) : "timeout");
            return 1;
        }
        ctx.library = out->value();
    }

    const QString outDir = parser.value(QStringLiteral("out"));
    QDir().mkpath(outDir);
    const QString only = parser.value(QStringLiteral("only"));
    int written = 0;
    for (const auto& scene : gallery::scenes()) {
        if (!only.isEmpty() && !scene.name.contains(only)) continue;
        for (const int width : {1240, 800}) {
            QMainWindow window;
            window.resize(width, 860);
            // Each width builds the scene afresh; window is local to this pass, so it and the
            // widgets it owns go away before the next pass.
            QWidget* screen = scene.build(ctx);
            auto* root = new corvessa::CorvessaApp(&window, screen);
            window.setCentralWidget(root);
            window.show();
            // The result of waitUntil is not checked, so the capture follows whether or not ready
            // returned true.
            testkit::waitUntil([&] { return scene.ready(screen); }, 8000);
            QElapsedTimer settle;
            settle.start();
            testkit::waitUntil([&] { return settle.elapsed() > scene.settleMs; }, scene.settleMs + 1000);
            // For a scene named area at width 800 this gives area-800.png inside the output
            // folder.
            const QString file = QDir(outDir).filePath(QStringLiteral("%1-%2.png").arg(scene.name).arg(width));
            window.grab().save(file);
            std::printf("gallery: %s\n", qPrintable(file));
            ++written;
        }
    }
    std::printf("gallery: %d images\n", written);
    return 0;
}
