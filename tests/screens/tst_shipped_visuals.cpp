// Every lesson of the shipped catalogue opened in the reader: each visual block, figure and graph
// is drawn (no fallback listing of fields, no failed block), and every picture that the package
// holds is shown rather than its placeholder.
#include "testkit.h"

#include "lesson/lesson_document.h"
#include "lesson/visual_fields.h"
#include "render/block_error.h"
#include "render/chart_view.h"
#include "render/figure_block.h"
#include "render/lazy_column.h"
#include "screens/lesson_reader.h"
#include "ui/fitted_picture.h"

#include <QtTest>

using namespace corvessa;

namespace {

// The block types counted as visuals; any other type is passed over.
const QStringList kVisualTypes = {"chart", "timeline", "mindmap", "formula", "visual_explanation",
                                  "source_compare", "image", "figure", "graph"};

// One record per non-empty line of the shipped JSON Lines file; only records with both a payload
// and a slug count as lessons.
QStringList shippedSlugs() {
    QStringList slugs;
    const QString text = Assets::readText(QStringLiteral("assets/content/content.jsonl"));
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const Json record = Json::parse(line.toStdString());
        if (record.contains("payload") && record.contains("slug")) slugs << textOf(record["slug"]);
    }
    return slugs;
}

} // namespace

class TestShippedVisuals : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyLessonDrawsItsVisuals();
    void chartLabelsAreNeverCut_data();
    void chartLabelsAreNeverCut();

private:
    // The store lives for the whole test case, and both tests share the library loaded from it.
    std::unique_ptr<testkit::TempStore> m_store;
    std::shared_ptr<Library> m_library;
};

void TestShippedVisuals::initTestCase() {
    // The content folder is set first because the store is built from Assets::contentDir().
    Assets::setContentDir(QStringLiteral(CORVESSA_SOURCE_DIR "/assets/content"));
    m_store = std::make_unique<testkit::TempStore>(Assets::contentDir());
    auto loaded = m_store->load();
    QVERIFY2(loaded.ok(), qPrintable(loaded.error()));
    m_library = loaded.value();
}

void TestShippedVisuals::everyLessonDrawsItsVisuals() {
    const QStringList slugs = shippedSlugs();
    QVERIFY(slugs.size() > 50);
    int visuals = 0, pictures = 0, missing = 0;
    QStringList faults;
    for (const QString& slug : slugs) {
        auto found = testkit::await(m_library->lesson(slug));
        QVERIFY2(found.ok() && *found, qPrintable(slug));
        const Lesson lesson = **found;
        auto course = testkit::await(m_library->course(lesson.course));
        QVERIFY(course.ok() && *course);
        // The two callbacks do nothing; the test only looks at the drawn blocks.
        LessonReader reader(m_library, lesson, **course, AreaStyle::of((*course)->area), std::nullopt, [](std::int64_t) {},
                            [] {});
        reader.resize(1000, 800);
        reader.show();
        const LessonDocument& doc = reader.document();
        std::vector<FigureBlock*> figures;
        std::vector<QString> figureSources;
        for (int i = 0; i < doc.size(); ++i) {
            const QString type = blockType(doc.block(i));
            if (!kVisualTypes.contains(type)) continue;
            ++visuals;
            // The lazy column builds item i + 1, one past the block's index, before blockView is
            // asked for it.
            reader.column()->ensureBuilt(i + 1);
            QWidget* w = reader.blockView(i);
            const QString where = QStringLiteral("%1 #%2 (%3)").arg(slug).arg(i).arg(type);
            // A visual block with no widget is recorded as a fault, and the loop moves on.
            if (!w) {
                faults << where + QStringLiteral(": nada dibujado");
                continue;
            }
            // An error widget or a fallback, on the view itself or anywhere inside it, means the
            // block was not drawn by its own renderer.
            if (w->findChild<LessonBlockError*>() || qobject_cast<LessonBlockError*>(w) ||
                w->objectName() == QLatin1String("BlockFallback") || w->findChild<QWidget*>(QStringLiteral("BlockFallback")))
                faults << where + QStringLiteral(": sin dibujo propio");
            // A figure found inside the view or as the view itself; its source is kept at the same
            // index for the check below.
            if (auto* figure = w->findChild<FigureBlock*>(); figure || (figure = qobject_cast<FigureBlock*>(w))) {
                figures.push_back(figure);
                figureSources.push_back(textOf(doc.block(i).value("src", Json())));
            }
        }
        // Pictures load asynchronously, so every figure must settle before its placeholder is
        // judged.
        QVERIFY(testkit::waitUntil([&] {
            return std::all_of(figures.begin(), figures.end(), [](FigureBlock* f) { return f->isSettled(); });
        }));
        for (std::size_t k = 0; k < figures.size(); ++k) {
            ++pictures;
            const auto path = assetPath(figureSources[k]);
            const bool exists = path && Assets::exists(*path);
            if (!exists) ++missing;
            // A fault when presence and placeholder agree: the file exists but a placeholder
            // shows, or the file is missing and none shows.
            if (exists == (figures[k]->placeholder() != nullptr))
                faults << QStringLiteral("%1 %2: %3").arg(slug, figureSources[k],
                                                          exists ? QStringLiteral("marcador con la imagen presente")
                                                                 : QStringLiteral("sin marcador y sin imagen"));
        }
    }
    // Faults across all lessons are collected and reported together, not stopped at the first one.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(visuals > 100);
    QVERIFY(pictures >= 40);
    // Missing pictures are only reported in the log, since showing their placeholder is correct.
    qInfo("%d visual blocks, %d pictures (%d not in the package)", visuals, pictures, missing);
}

void TestShippedVisuals::chartLabelsAreNeverCut_data() {
    QTest::addColumn<int>("windowWidth");
    // The narrowest window and the usual one.
    QTest::newRow("800 px") << 800;
    QTest::newRow("1240 px") << 1240;
}

// Every label of every shipped chart is read whole, on one line or wrapped onto two, in the
// narrowest and in the usual window; each row tells a screen reader its whole label.
void TestShippedVisuals::chartLabelsAreNeverCut() {
    QFETCH(int, windowWidth);
    int charts = 0, labels = 0;
    QStringList cut;
    for (const QString& slug : shippedSlugs()) {
        // Dereferenced without checks; the other test verifies that every slug and course
        // resolves.
        const Lesson lesson = **testkit::await(m_library->lesson(slug));
        const Course course = **testkit::await(m_library->course(lesson.course));
        LessonReader reader(m_library, lesson, course, AreaStyle::of(course.area), std::nullopt, [](std::int64_t) {}, [] {});
        reader.resize(windowWidth, 860);
        reader.show();
        const LessonDocument& doc = reader.document();
        for (int i = 0; i < doc.size(); ++i) {
            if (blockType(doc.block(i)) != QLatin1String("chart")) continue;
            reader.column()->ensureBuilt(i + 1);
            QWidget* block = reader.blockView(i);
            auto* view = block ? block->findChild<ChartView*>() : nullptr;
            QVERIFY2(view, qPrintable(slug));
            // The lines are read only after the chart has a width to wrap against.
            QVERIFY(testkit::waitUntil([&] { return view->width() > 0; }));
            QCoreApplication::processEvents();
            ++charts;
            for (int row = 0; row < int(view->rows().size()); ++row) {
                ++labels;
                const QString label = view->rows()[std::size_t(row)].label;
                const QStringList lines = view->labelLines(row);
                // A label counts as whole when its lines, joined and with whitespace simplified,
                // equal the label; a label wrapped onto two lines still joins back to the full
                // text.
                if (lines.join(QLatin1Char(' ')).simplified() != label.simplified())
                    cut << QStringLiteral("%1: «%2» → «%3» (%4 px)").arg(slug, label, lines.join(QStringLiteral(" / "))).arg(view->width());
                // The label column stays within maxLabelShare of the width, with 1 px for
                // rounding, unless it is 60 px or narrower.
                QVERIFY(view->labelColumn() <= view->width() * ChartView::maxLabelShare + 1 ||
                        view->labelColumn() <= 60);
                // The accessible row name begins with the full label.
                QVERIFY(view->rowName(row).startsWith(label));
            }
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // Lower bounds, so a shrinking catalogue cannot pass with few charts checked.
    QVERIFY(charts >= 18);
    QVERIFY(labels >= 79);
}

QTEST_MAIN(TestShippedVisuals)
#include "tst_shipped_visuals.moc"
