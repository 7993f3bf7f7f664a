// Package pictures are read only from inside the package's picture folders and only when they are
// regular files: the asset store and the package checker give the same verdict on each name.
#include "testkit.h"

#include "package/package_check.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#endif

using namespace corvessa;
using testkit::Json;

namespace {

// Creates any missing parent folders before writing the given bytes.
void writeFile(const QString& file, const QByteArray& bytes = "RIFF....WEBPVP8L") {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pictureVerdicts_data();
    void pictureVerdicts();
    void coverLinkedOutsideIsAnError();

private:
    testkit::TempPackage m_package;
    // A folder outside the package, the target of the links that must be refused.
    QTemporaryDir m_outside;
};

// Builds one name per verdict under images/a1: a regular file, a link out of the package, a link
// that stays inside, a folder link images/fuera pointing outside, a directory with a picture name,
// and on Unix a named pipe.
void TestAssets::initTestCase() {
    m_package.writeManifest(testkit::smallManifest());
    writeFile(m_package.dir() + QStringLiteral("/images/a1/buena.webp"));
    writeFile(m_outside.path() + QStringLiteral("/ajena.webp"));
    QVERIFY(QFile::link(m_outside.path() + QStringLiteral("/ajena.webp"), m_package.dir() + QStringLiteral("/images/a1/enlace.webp")));
    QVERIFY(QFile::link(m_package.dir() + QStringLiteral("/images/a1/buena.webp"), m_package.dir() + QStringLiteral("/images/a1/alias.webp")));
    QVERIFY(QFile::link(m_outside.path(), m_package.dir() + QStringLiteral("/images/fuera")));
    QVERIFY(QDir().mkpath(m_package.dir() + QStringLiteral("/images/a1/carpeta.webp")));
#ifdef Q_OS_UNIX
    QCOMPARE(::mkfifo(QFile::encodeName(m_package.dir() + QStringLiteral("/images/a1/tuberia.webp")).constData(), 0644), 0);
#endif
}

// Each row gives the name as a lesson writes it, the verdict checkPicture must return, and a
// fragment of the checker's error. Rows cover path climbing, absolute paths, backslashes and
// links, as well as a plain miss.
void TestAssets::pictureVerdicts_data() {
    QTest::addColumn<QString>("src");
    QTest::addColumn<int>("verdict"); // Assets::Picture
    QTest::addColumn<QString>("checkSays"); // the checker's error; empty when it has none about the picture

    const QString outside = QStringLiteral("lleva fuera de la carpeta images/");
    const QString notAFile = QStringLiteral("no es un archivo normal");
    QTest::newRow("regular file") << "a1/buena.webp" << int(Assets::Picture::Ok) << QString();
    QTest::newRow("with the assets/ prefix") << "assets/a1/buena.webp" << int(Assets::Picture::Ok) << QString();
    QTest::newRow("link that stays inside") << "a1/alias.webp" << int(Assets::Picture::Ok) << QString();
    QTest::newRow("climbs out and back in") << "a1/../a1/buena.webp" << int(Assets::Picture::Ok) << QString();
    QTest::newRow("missing") << "a1/no-esta.webp" << int(Assets::Picture::Missing) << "no está en images/";
    QTest::newRow("climbs out of the package") << "../../../../../../../../tmp/x.png" << int(Assets::Picture::Outside) << outside;
    QTest::newRow("climbs out by one") << "../manifest.json" << int(Assets::Picture::Outside) << outside;
    QTest::newRow("absolute path") << "/etc/hostname" << int(Assets::Picture::Outside) << outside;
    // Expected Outside, so backslashes are taken as separators and the name climbs two levels out
    // of a1.
    QTest::newRow("backslashes") << "a1\\..\\..\\manifest.json" << int(Assets::Picture::Outside) << outside;
    QTest::newRow("link to a file outside") << "a1/enlace.webp" << int(Assets::Picture::Outside) << outside;
    QTest::newRow("file inside a linked folder") << "fuera/ajena.webp" << int(Assets::Picture::Outside) << outside;
    QTest::newRow("folder") << "a1/carpeta.webp" << int(Assets::Picture::NotAFile) << notAFile;
#ifdef Q_OS_UNIX
    QTest::newRow("pipe") << "a1/tuberia.webp" << int(Assets::Picture::NotAFile) << notAFile;
#endif
}

void TestAssets::pictureVerdicts() {
    QFETCH(QString, src);
    QFETCH(int, verdict);
    QFETCH(QString, checkSays);

    // Strips the 7-character assets/ prefix for the store's own name. The checker below gets src
    // unchanged.
    const QString name = src.startsWith(QLatin1String("assets/")) ? src.mid(7) : src;
    QCOMPARE(int(Assets::checkPicture(m_package.dir() + QStringLiteral("/images"), name)), verdict);
    Assets::setContentDir(m_package.dir());
    // pictureFile takes the asset URL form, so it gets the same name under assets/content/images/.
    const std::optional<QString> file = Assets::pictureFile(QStringLiteral("assets/content/images/") + name);
    QCOMPARE(file.has_value(), verdict == int(Assets::Picture::Ok));
    // A found file must lie under the canonical images folder, so links resolve to a place inside
    // the package.
    if (file) QVERIFY(file->startsWith(QFileInfo(m_package.dir()).canonicalFilePath() + QStringLiteral("/images/")));

    Json blocks = Json::array();
    blocks.push_back({{"type", "figure"}, {"src", src.toStdString()}, {"alt", "Una lata"}});
    // Writes a one-lesson package whose block 0 is a figure using src, then keeps only the errors
    // tied to that line and block.
    m_package.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1, blocks)});
    const pkg::CheckReport report = pkg::checkPackage(m_package.dir());
    QStringList aboutPicture;
    for (const pkg::Problem& p : report.problems)
        if (p.isError() && p.file == QLatin1String("content.jsonl") && p.line == 1 && p.block == 0) aboutPicture << p.message;
    // Rows with no expected text must give no error about the picture. The other rows must give
    // exactly one, containing the fragment.
    if (checkSays.isEmpty()) {
        QVERIFY2(aboutPicture.isEmpty(), qPrintable(aboutPicture.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(aboutPicture.size(), 1);
        QVERIFY2(aboutPicture.first().contains(checkSays), qPrintable(aboutPicture.first()));
    }
}

// Covers follow the same rule. A link under covers/ to a file outside is refused by the store and
// reported by the checker against the cover's own file name.
void TestAssets::coverLinkedOutsideIsAnError() {
    QVERIFY(QDir().mkpath(m_package.dir() + QStringLiteral("/covers")));
    QVERIFY(QFile::link(m_outside.path() + QStringLiteral("/ajena.webp"), m_package.dir() + QStringLiteral("/covers/area-a1673.webp")));
    Assets::setContentDir(m_package.dir());
    QVERIFY(!Assets::pictureFile(QStringLiteral("assets/content/covers/area-a1673.webp")));
    m_package.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1)});
    const pkg::CheckReport report = pkg::checkPackage(m_package.dir());
    const bool found = std::any_of(report.problems.begin(), report.problems.end(), [](const pkg::Problem& p) {
        return p.isError() && p.file == QLatin1String("covers/area-a1673.webp") && p.message.contains(QLatin1String("lleva fuera"));
    });
    QVERIFY(found);
    // Removes the link so the shared package is left without it.
    QFile::remove(m_package.dir() + QStringLiteral("/covers/area-a1673.webp"));
}

QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
