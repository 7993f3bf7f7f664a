// Lesson pictures that must never freeze the program nor show anything from outside the package:
// a name that climbs out, a symbolic link that leads elsewhere and a pipe show the placeholder; a
// read that stalls keeps the window painting, gives up after the time limit and lets the program
// end at once.
#include "testkit.h"

#include "render/figure_block.h"
#include "ui/asset_images.h"
#include "ui/fitted_picture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTextStream>
#include <QProcess>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#endif

using namespace corvessa;

namespace {

const QColor kMain(0xFF1F6E5A);

bool writePicture(const QString& file) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image.save(file, "PNG");
}

// A read that never ends until released: a file on a drive that stopped answering.
struct StalledReads {
    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
    int waiting = 0;

    AssetImages::Decoder decoder() {
        return [this](const QString& file, QSize bound) -> QImage {
            if (!file.contains(QLatin1String("lento"))) {
                QImageReader reader(file);
                if (bound.isValid()) reader.setScaledSize(reader.size().scaled(bound, Qt::KeepAspectRatio));
                return reader.read();
            }
            std::unique_lock lock(mutex);
            ++waiting;
            wake.notify_all();
            wake.wait(lock, [&] { return released; });
            return {};
        };
    }
    void release() {
        std::lock_guard lock(mutex);
        released = true;
        wake.notify_all();
    }
};

// A window with one figure per source, as a lesson shows them.
struct Figures {
    explicit Figures(const QStringList& sources) {
        auto* col = new QVBoxLayout(&window);
        for (const QString& src : sources) {
            auto* figure = new FigureBlock(src, QStringLiteral("Una lata"), {}, std::nullopt, kMain, &window);
            blocks << figure;
            col->addWidget(figure);
        }
        window.resize(600, 900);
        window.show();
    }
    bool allPlaceholders() const {
        return std::all_of(blocks.begin(), blocks.end(), [](FigureBlock* b) { return b->placeholder() != nullptr; });
    }
    QWidget window;
    QList<FigureBlock*> blocks;
};

// The child process of processEndsWithAStalledRead: a window whose pictures never arrive. It
// paints, says so, and returns from main with the reads still stalled.
int stalledChild(int argc, char** argv) {
    QApplication app(argc, argv);
    testkit::TempPackage package;
    writePicture(package.dir() + QStringLiteral("/images/lento-1.png"));
    writePicture(package.dir() + QStringLiteral("/images/lento-2.png"));
    Assets::setContentDir(package.dir());
    auto* reads = new StalledReads; // never released, never destroyed: its reads outlive main
    AssetImages::setDecoderForTests(reads->decoder());
    Figures figures({QStringLiteral("lento-1.png"), QStringLiteral("lento-2.png")});
    testkit::waitUntil([&] {
        std::lock_guard lock(reads->mutex);
        return reads->waiting == 2;
    });
    const QImage frame = figures.window.grab().toImage();
    if (frame.isNull()) return 3;
    QTextStream(stdout) << "primer cuadro pintado" << Qt::endl;
    return 0;
}

} // namespace

class TestAssetImages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void refusedPicturesShowThePlaceholder_data();
    void refusedPicturesShowThePlaceholder();
    void stalledReadsKeepTheWindowPainting();
    void processEndsWithAStalledRead();

private:
    testkit::TempPackage m_package;
    QTemporaryDir m_outside;
};

void TestAssetImages::initTestCase() {
    QVERIFY(writePicture(m_package.dir() + QStringLiteral("/images/a1/buena.png")));
    QVERIFY(writePicture(m_outside.path() + QStringLiteral("/ajena.png")));
    QVERIFY(QFile::link(m_outside.path() + QStringLiteral("/ajena.png"), m_package.dir() + QStringLiteral("/images/a1/enlace.png")));
    QVERIFY(QFile::link(m_package.dir() + QStringLiteral("/images/a1/buena.png"), m_package.dir() + QStringLiteral("/images/a1/alias.png")));
    QVERIFY(QDir().mkpath(m_package.dir() + QStringLiteral("/images/a1/carpeta.png")));
#ifdef Q_OS_UNIX
    QCOMPARE(::mkfifo(QFile::encodeName(m_package.dir() + QStringLiteral("/images/a1/tuberia.png")).constData(), 0644), 0);
#endif
    Assets::setContentDir(m_package.dir());
}

void TestAssetImages::refusedPicturesShowThePlaceholder_data() {
    QTest::addColumn<QString>("src");
    QTest::addColumn<bool>("shown");
    QTest::newRow("regular file") << "a1/buena.png" << true;
    QTest::newRow("link that stays inside") << "a1/alias.png" << true;
    QTest::newRow("climbs out and back in") << "a1/../a1/buena.png" << true;
    QTest::newRow("climbs out of the package")
        << QStringLiteral("../../../../../../../..") + m_outside.path() + QStringLiteral("/ajena.png") << false;
    QTest::newRow("absolute path") << m_outside.path() + QStringLiteral("/ajena.png") << false;
    QTest::newRow("link to a file outside") << "a1/enlace.png" << false;
    QTest::newRow("folder") << "a1/carpeta.png" << false;
#ifdef Q_OS_UNIX
    QTest::newRow("pipe") << "a1/tuberia.png" << false;
#endif
}

void TestAssetImages::refusedPicturesShowThePlaceholder() {
    QFETCH(QString, src);
    QFETCH(bool, shown);
    Figures figures({src});
    FigureBlock* figure = figures.blocks.first();
    QVERIFY(testkit::waitUntil([&] { return figure->isSettled(); }));
    QCOMPARE(figure->placeholder() == nullptr, shown);
    // The full-size path (covers) refuses the same files.
    std::optional<QImage> full;
    QObject ctx;
    AssetImages::load(QStringLiteral("assets/content/images/") + src, &ctx, [&](QImage image) { full = image; });
    QVERIFY(testkit::waitUntil([&] { return full.has_value(); }));
    QCOMPARE(!full->isNull(), shown);
}

void TestAssetImages::stalledReadsKeepTheWindowPainting() {
    QVERIFY(writePicture(m_package.dir() + QStringLiteral("/images/lento-1.png")));
    QVERIFY(writePicture(m_package.dir() + QStringLiteral("/images/lento-2.png")));
    QVERIFY(writePicture(m_package.dir() + QStringLiteral("/images/lento-3.png")));
    StalledReads reads;
    AssetImages::setDecoderForTests(reads.decoder());
    AssetImages::setTimeLimitForTests(300);
    const int stalledBefore = AssetImages::stalledThreads();
    {
        // More stalled pictures than decoding threads.
        Figures figures({QStringLiteral("lento-1.png"), QStringLiteral("lento-2.png"), QStringLiteral("lento-3.png")});
        QVERIFY(testkit::waitUntil([&] {
            std::lock_guard lock(reads.mutex);
            return reads.waiting >= AssetImages::kDecoders;
        }));
        // The shared pool that painting relies on holds none of the stalled reads.
        QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
        QVERIFY(!figures.window.grab().isNull());
        // Past the time limit every one of them is the placeholder.
        QVERIFY(testkit::waitUntil([&] { return figures.allPlaceholders(); }));
        QVERIFY(AssetImages::stalledThreads() >= stalledBefore + AssetImages::kDecoders);
        // New threads took the place of the stalled ones: a sound picture still arrives.
        Figures more({QStringLiteral("a1/buena.png")});
        QVERIFY(testkit::waitUntil([&] { return more.blocks.first()->isSettled(); }));
        QVERIFY(!more.blocks.first()->placeholder());
    }
    reads.release();
    QVERIFY(testkit::waitUntil([&] { return AssetImages::stalledThreads() == stalledBefore; }));
    AssetImages::setDecoderForTests({});
    AssetImages::setTimeLimitForTests(0);
}

void TestAssetImages::processEndsWithAStalledRead() {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVESSA_STALLED_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    // Generous: this only tells an ended process from one that hangs for good.
    const bool ended = child.waitForFinished(60000);
    if (!ended) child.kill();
    QVERIFY2(ended, "the program did not end while a picture read was stalled");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(child.readAllStandardOutput().contains("primer cuadro pintado"));
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("CORVESSA_STALLED_CHILD")) return stalledChild(argc, argv);
    QApplication app(argc, argv);
    TestAssetImages test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_asset_images.moc"
