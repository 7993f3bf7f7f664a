#include "screens/bootstrap_screen.h"

#include "app_theme.h"
#include "screens/home_screen.h"
#include "ui/icon.h"
#include "ui/nav_stack.h"
#include "ui/progress_bar.h"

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

// The navy brand tile with the paint-roller icon.
QWidget* brandTile(QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("BrandTile"));
    tile->setAttribute(Qt::WA_StyledBackground);
    tile->setFixedSize(76, 76);
    tile->setStyleSheet(QStringLiteral("#BrandTile { background: %1; border-radius: %2px; }").arg(hex(Palette::navy)).arg(Radii::tile));
    auto* l = new QVBoxLayout(tile);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new IconView(QStringLiteral("format_paint"), 40, Palette::white, true, tile), 0, Qt::AlignCenter);
    return tile;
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

BootstrapScreen::BootstrapScreen(QWidget* parent, bool startNow) : QWidget(parent) {
    setObjectName(QStringLiteral("BootstrapScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Gap::page, Gap::page, Gap::page, Gap::page);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);

    // Preparing
    auto* panel = new QWidget;
    panel->setFixedWidth(340);
    auto* col = new QVBoxLayout(panel);
    col->setSpacing(0);
    col->addWidget(brandTile(panel), 0, Qt::AlignHCenter);
    col->addSpacing(Gap::xl);
    col->addWidget(makeLabel(QStringLiteral("Corvessa"), TextStyles::font(28, QFont::Bold), Palette::ink, panel));
    col->addSpacing(Gap::s);
    col->addWidget(makeLabel(QString::fromUtf8(preparingText), TextStyles::body(), Palette::secondaryGrey, panel));
    col->addSpacing(Gap::xl);
    m_bar = new ProgressBar(panel);
    m_bar->setBarHeight(8);
    m_bar->setColors(Palette::navy, Palette::track);
    m_bar->setIndeterminate(true);
    col->addWidget(m_bar);
    m_pages->addWidget(centred(panel, m_pages));

    // Failed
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
    fcol->addSpacing(Gap::xl);
    m_retry = new QPushButton(QString::fromUtf8(retryText), failed);
    m_retry->setProperty("kind", "filled");
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setMinimumHeight(48);
    connect(m_retry, &QPushButton::clicked, this, &BootstrapScreen::start);
    fcol->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_pages->addWidget(centred(failed, m_pages));

    if (startNow) start();
}

QString BootstrapScreen::errorText() const { return m_error->text(); }

void BootstrapScreen::setProgress(double fraction) {
    m_progress = fraction;
    // Indeterminate exactly while nothing has been reported.
    m_bar->setIndeterminate(fraction == 0.0);
    m_bar->setValue(fraction);
}

void BootstrapScreen::showFailure(const QString& description) {
    m_state = State::Failed;
    m_error->setText(description);
    m_pages->setCurrentIndex(1);
    m_retry->setFocus();
}

void BootstrapScreen::start() {
    // A retry keeps the last fraction; the panel changes only when this attempt ends.
    Library::load(
        this, [this](double f) { setProgress(f); },
        [this](Result<std::shared_ptr<Library>> result) {
            if (result.ok()) succeed(result.value());
            else showFailure(result.error());
        });
}

void BootstrapScreen::succeed(std::shared_ptr<Library> library) {
    m_state = State::Done;
    emit ready(library);
    // Only while this screen is still the one shown.
    auto* stack = NavStack::of(this);
    if (stack && stack->top() == this) stack->replaceAll(new HomeScreen(library));
}

} // namespace corvessa
