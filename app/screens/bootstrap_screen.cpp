#include "screens/bootstrap_screen.h"
#include "screens/learner_picker.h"

#include "app_theme.h"
#include "theme_fonts.h"
#include "screens/home_screen.h"
#include "ui/after_paint.h"
#include "ui/app_mark.h"
#include "ui/icon.h"
#include "ui/nav_stack.h"
#include "ui/progress_bar.h"
#include "ui/text_label.h"

#include "data/json_limits.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace corvessa {

namespace {

QLabel* makeLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(hex(color)));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A word-wrapped label inside a centred, fixed-width panel gets only its one-line height from
// the layout; give it the height its text needs at the panel's width.
void fitHeight(QLabel* label) {
    QWidget* panel = label->parentWidget();
    const QMargins m = panel->layout() ? panel->layout()->contentsMargins() : QMargins();
    label->setMinimumHeight(label->text().isEmpty() ? 0 : label->heightForWidth(panel->width() - m.left() - m.right()));
}

QWidget* centred(QWidget* panel, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* outer = new QVBoxLayout(page);
    outer->addStretch(1);
    outer->addWidget(panel, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    return page;
}

} // namespace

QList<appmark::PreparedLine> BootstrapScreen::preparedLines() {
    return {{QStringLiteral("wordmark"), QStringLiteral("Corvessa"), TextStyles::font(28, QFont::Bold), Palette::ink},
            {QStringLiteral("preparing"), QString::fromUtf8(preparingText), TextStyles::body(), Palette::secondaryGrey}};
}

BootstrapScreen::BootstrapScreen(QWidget* parent, bool startNow) : QWidget(parent) {
    setObjectName(QStringLiteral("BootstrapScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Gap::page, Gap::page, Gap::page, Gap::page);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);

    // Preparing: painted widgets that carry their own colours, so that this first frame needs no
    // style sheet (see themefonts::buildForBootstrap).
    auto* panel = new QWidget;
    panel->setFixedWidth(340);
    auto* col = new QVBoxLayout(panel);
    col->setSpacing(0);
    auto* tile = new QLabel(panel);
    tile->setObjectName(QStringLiteral("MarcaInicio"));
    tile->setFixedSize(appmark::tileSize, appmark::tileSize);
    tile->setPixmap(appmark::startTile(qApp->devicePixelRatio()));
    col->addWidget(tile, 0, Qt::AlignHCenter);
    col->addSpacing(Gap::xl);
    // The name and the preparing text: their prepared pictures where there are some for this
    // screen, else text, which needs the faces registered.
    const QList<appmark::PreparedLine> lines = preparedLines();
    bool drawnAsText = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        TextLabel* label = appmark::lineLabel(lines.at(i), 0, panel);
        drawnAsText |= !label->hasPrepared();
        label->setObjectName(QStringLiteral("Linea-") + lines.at(i).stem);
        col->addWidget(label);
        col->addSpacing(i == 0 ? Gap::s : Gap::xl);
    }
    if (drawnAsText) themefonts::loadFirstFrameFaces();
    m_bar = new ProgressBar(panel);
    m_bar->setBarHeight(8);
    m_bar->setColors(Palette::navy, Palette::track);
    m_bar->setIndeterminate(true);
    col->addWidget(m_bar);
    m_pages->addWidget(centred(panel, m_pages));

    // The start draws this panel before the rest of the theme is ready (see buildForBootstrap).
    afterFirstPaint(this, [] { themefonts::completeForHome(); });
    if (startNow) start();
}

// The failure and recovery pages are built when first needed: most starts never show them.
void BootstrapScreen::buildFailedPage() {
    if (m_failedPage) return;
    auto* failed = new QWidget;
    failed->setFixedWidth(420);
    auto* fcol = new QVBoxLayout(failed);
    fcol->setSpacing(0);
    fcol->addWidget(new IconView(QStringLiteral("error"), 52, Palette::red, false, failed), 0, Qt::AlignHCenter);
    fcol->addSpacing(Gap::l);
    fcol->addWidget(makeLabel(QString::fromUtf8(failedTitle), TextStyles::font(20, QFont::Bold), Palette::ink, failed));
    fcol->addSpacing(Gap::s);
    m_error = makeLabel(QString(), TextStyles::body(), Palette::secondaryGrey, failed);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fcol->addWidget(m_error);
    // SQLite's own words, for whoever helps the user; small and faint under the explanation.
    m_detail = makeLabel(QString(), TextStyles::caption(), Palette::faintGrey, failed);
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_detail->setObjectName(QStringLiteral("FailureDetail"));
    fcol->addSpacing(Gap::xs);
    fcol->addWidget(m_detail);
    fcol->addSpacing(Gap::xl);
    m_retry = new QPushButton(QString::fromUtf8(retryText), failed);
    m_retry->setProperty("kind", "filled");
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setMinimumHeight(48);
    connect(m_retry, &QPushButton::clicked, this, &BootstrapScreen::start);
    fcol->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_failedPage = centred(failed, m_pages);
    m_pages->addWidget(m_failedPage);
}

void BootstrapScreen::buildRecoveredPage() {
    if (m_recoveredPage) return;
    auto* recovered = new QWidget;
    recovered->setFixedWidth(460);
    auto* rcol = new QVBoxLayout(recovered);
    rcol->setSpacing(0);
    rcol->addWidget(new IconView(QStringLiteral("restore"), 52, Palette::amber, false, recovered), 0, Qt::AlignHCenter);
    rcol->addSpacing(Gap::l);
    rcol->addWidget(makeLabel(QString::fromUtf8(recoveredTitle), TextStyles::font(20, QFont::Bold), Palette::ink, recovered));
    rcol->addSpacing(Gap::s);
    m_recovered = makeLabel(QString(), TextStyles::body(), Palette::secondaryGrey, recovered);
    m_recovered->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rcol->addWidget(m_recovered);
    rcol->addSpacing(Gap::xl);
    auto* proceed = new QPushButton(QString::fromUtf8(continueText), recovered);
    proceed->setObjectName(QStringLiteral("ContinueButton"));
    proceed->setProperty("kind", "filled");
    proceed->setCursor(Qt::PointingHandCursor);
    proceed->setMinimumHeight(48);
    connect(proceed, &QPushButton::clicked, this, [this] {
        if (auto library = std::move(m_recoveredLibrary)) succeed(library);
    });
    rcol->addWidget(proceed, 0, Qt::AlignHCenter);
    m_recoveredPage = centred(recovered, m_pages);
    m_pages->addWidget(m_recoveredPage);
}

QString BootstrapScreen::errorText() const { return m_error ? m_error->text() : QString(); }
QString BootstrapScreen::detailText() const { return m_detail ? m_detail->text() : QString(); }
QString BootstrapScreen::recoveredText() const { return m_recovered ? m_recovered->text() : QString(); }

void BootstrapScreen::setProgress(double fraction) {
    m_progress = fraction;
    // Indeterminate exactly while nothing has been reported.
    m_bar->setIndeterminate(fraction == 0.0);
    m_bar->setValue(fraction);
}

void BootstrapScreen::showFailure(const QString& description, const QString& detail) {
    themefonts::completeForHome();
    buildFailedPage();
    m_state = State::Failed;
    // A word-wrapped label lays out all of its text: never hand it megabytes of a broken file.
    m_error->setText(clipped(description, maxShownChars));
    m_detail->setText(clipped(detail, maxShownChars / 2));
    m_detail->setVisible(!detail.isEmpty());
    fitHeight(m_error);
    fitHeight(m_detail);
    m_pages->setCurrentWidget(m_failedPage);
    m_retry->setFocus();
}

void BootstrapScreen::showRecovered(const QString& setAsideFile, std::shared_ptr<Library> library) {
    themefonts::completeForHome();
    buildRecoveredPage();
    m_state = State::Recovered;
    m_recoveredLibrary = std::move(library);
    const QFileInfo aside(setAsideFile);
    const RescuedProgress rescued = m_recoveredLibrary ? m_recoveredLibrary->rescued() : RescuedProgress{};
    QString text = QStringLiteral("La base de datos estaba dañada y no se podía leer. La hemos guardado aparte, sin borrarla, "
                                  "como «%1» en la carpeta %2. Las lecciones se han vuelto a preparar en una base de datos nueva")
                       .arg(aside.fileName(), QDir::toNativeSeparators(aside.absolutePath()));
    if (rescued.lessons > 0) {
        text += QStringLiteral(". Recuperamos el progreso de %1").arg(rescued.lessons == 1 ? QStringLiteral("1 lección") : QStringLiteral("%1 lecciones").arg(rescued.lessons));
        if (rescued.learners > 1) text += QStringLiteral(" de %1 personas").arg(rescued.learners);
        text += QStringLiteral(": lo que no se pudo leer queda en el archivo apartado.");
    } else {
        text += QStringLiteral(", con el progreso a cero: el anterior queda en el archivo apartado por si alguien puede recuperarlo.");
    }
    m_recovered->setText(clipped(text, maxShownChars));
    fitHeight(m_recovered);
    m_pages->setCurrentWidget(m_recoveredPage);
}

void BootstrapScreen::start() {
    // A retry keeps the last fraction; the panel changes only when this attempt ends.
    Library::load(
        this, [this](double f) { setProgress(f); },
        [this](Result<std::shared_ptr<Library>> result) {
            if (!result.ok()) showFailure(result.error(), result.failureInfo().detail);
            else if (!result.value()->setAsideFile().isEmpty()) showRecovered(result.value()->setAsideFile(), result.value());
            else succeed(result.value());
        });
}

void BootstrapScreen::succeed(std::shared_ptr<Library> library) {
    themefonts::completeForHome();
    m_state = State::Done;
    emit ready(library);
    // Only while this screen is still the one shown. Home is made inside the stack: moving a built
    // screen into it would restyle every widget of the screen again (the application's style sheet).
    auto* stack = NavStack::of(this);
    if (!stack || stack->top() != this) return;
    // Several people study on this computer: each one picks their name before home shows figures.
    if (library->activeLearners().size() >= 2) {
        auto* picker = new LearnerPicker(library, stack);
        connect(picker, &LearnerPicker::chosen, stack, [stack, library] { stack->replaceAll(new HomeScreen(library, stack)); });
        stack->replaceAll(picker);
        return;
    }
    stack->replaceAll(new HomeScreen(library, stack));
}

} // namespace corvessa
