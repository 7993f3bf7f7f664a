/*
 * Hosts one tool screen in a window whose documents folder is redirected to a temporary directory,
 * and offers helpers that make saving fail. Host sets the override before building the screen and
 * clears it on destruction; breakDocuments may repoint or lock that folder, and restoreDocuments
 * gives the owner back write permission so the directory can be removed.
 */
#pragma once
// A window holding one tool screen for widget tests, with a temporary documents folder.
#include "data/json.h"
#include "main.h"
#include "screens/tool_screen.h"
#include "testkit.h"
#include "tools/tool_output.h"
#include "ui/notices.h"

#include <QFile>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace toolhost {

inline corvessa::ToolSpec toolOf(const char* json) { return corvessa::ToolSpec::fromJson(corvessa::Json::parse(json)); }

class Host {
public:
    explicit Host(const corvessa::ToolSpec& tool, QSize size = {1240, 860}) {
        // Set before the screen is built, so the screen is created with the temporary folder
        // already in place.
        corvessa::ToolOutput::setDocumentsFolderOverride(documents.path());
        window.resize(size);
        screen = new corvessa::HerramientaScreen(nullptr, tool);
        root = new corvessa::CorvessaApp(&window, screen);
        window.setCentralWidget(root);
        window.show();
        // On failure QVERIFY records it and returns from the constructor early.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    ~Host() { corvessa::ToolOutput::setDocumentsFolderOverride(QString()); }

    bool activate() {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    QString notice() { return corvessa::Notices::current(&window); }
    // Path of a file inside the Ostrevo folder of the temporary documents directory.
    QString ostrevo(const QString& name) const { return documents.filePath(QStringLiteral("Ostrevo/") + name); }

    // Declared first, so it is destroyed after the window and the screen it holds.
    QTemporaryDir documents;
    QMainWindow window;
    corvessa::CorvessaApp* root = nullptr;
    corvessa::HerramientaScreen* screen = nullptr;
};

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as the bytes "<missing>".
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Ways to make a save fail. "readonly" only fails where permissions are enforced (not as root).
inline QStringList failingFolders() {
    QStringList out{QStringLiteral("through-file"), QStringLiteral("name-is-folder")};
    // Checks whether this process is refused a write in an owner read-and-execute folder; only
    // then is "readonly" offered, first in the list.
    QTemporaryDir probe;
    QDir(probe.path()).mkdir(QStringLiteral("ro"));
    const QString ro = probe.filePath(QStringLiteral("ro"));
    QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile f(ro + QStringLiteral("/x"));
    if (!f.open(QIODevice::WriteOnly)) out.prepend(QStringLiteral("readonly"));
    f.close();
    // Write permission comes back so the probe directory can be removed.
    QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return out;
}

// Points the documents folder at a place where saving fileName fails in the given way.
inline void breakDocuments(Host& host, const QString& how, const QString& fileName) {
    const QString root = host.documents.path();
    if (how == QLatin1String("readonly")) {
        QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    } else if (how == QLatin1String("through-file")) {
        QFile f(root + QStringLiteral("/archivo"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        corvessa::ToolOutput::setDocumentsFolderOverride(root + QStringLiteral("/archivo/Documentos"));
    } else if (how == QLatin1String("name-is-folder")) {
        // A folder with the file's own name, holding a child, occupies the place the save would
        // write to.
        QVERIFY(QDir().mkpath(root + QStringLiteral("/Ostrevo/") + fileName + QStringLiteral("/dentro")));
    }
}

// Only the readonly permissions are undone; a through-file override stays until the Host is
// destroyed.
inline void restoreDocuments(Host& host) {
    QFile::setPermissions(host.documents.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace toolhost
