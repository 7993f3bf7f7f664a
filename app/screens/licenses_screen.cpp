/*
 * Builds the licences page: an app bar and a scroll page whose column holds an introduction and
 * one expandable tile per component read from the folder. If that read throws UserError, the
 * column shows only a message with the folder path and the error. Each tile's body builder reads
 * the component's licence files, shows a file's error text in place of a text it cannot read, and
 * threads Tab from the tile header through the texts.
 */
#include "screens/licenses_screen.h"

#include "app_theme.h"
#include "data/result.h"
#include "screens/screen_parts.h"
#include "ui/app_bar.h"
#include "ui/expandable_tile.h"
#include "ui/scroll_page.h"
#include "ui/text_label.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace corvessa {

namespace {

// Fixed height in pixels of every licence text view; a longer text scrolls inside it.
constexpr int kTextHeight = 320;

// A licence text: read-only, scrolls on its own, reachable with Tab so it can be read by keyboard.
QPlainTextEdit* licenceText(const QString& name, const QString& text, QWidget* parent) {
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(QStringLiteral("LicenseText"));
    view->setReadOnly(true);
    // Text can be selected with keyboard or mouse for reading and copying, while setReadOnly above
    // prevents editing.
    view->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    view->setFont(TextStyles::mono(12));
    view->setPlainText(text);
    view->setFixedHeight(kTextHeight);
    // Tab moves the focus on instead of being taken by the editor.
    view->setTabChangesFocus(true);
    view->setAccessibleName(QStringLiteral("Texto de la licencia: %1").arg(name));
    view->setStyleSheet(QStringLiteral("#LicenseText { background: %1; border: 1px solid %2; border-radius: 10px; padding: 6px; }")
                            .arg(Palette::page.name(), Palette::hairline.name()));
    return view;
}

} // namespace

// An empty version gives the licence name alone; otherwise the version comes first, joined with a
// middle dot.
QString LicensesScreen::subtitleOf(const LicenseComponent& component) {
    return component.version.isEmpty() ? component.license
                                       : QStringLiteral("versión %1 · %2").arg(component.version, component.license);
}

LicensesScreen::LicensesScreen(const QString& folder, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LicensesScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new AppBar(QStringLiteral("Licencias"), true, this);
    bar->makeTitleHeading(); // the page opens with the introduction, not a title
    layout->addWidget(bar);
    auto* page = new ScrollPage(this, listColumnWidth, QMargins(Gap::page, Gap::s, Gap::page, 40));
    layout->addWidget(page, 1);
    auto* col = page->column();
    QWidget* host = page->columnWidget();

    QList<LicenseComponent> components;
    try {
        components = Licenses::read(folder);
    } catch (const UserError& e) {
        auto* failure = makeText(QStringLiteral("No se encontraron los textos de las licencias en %1. %2")
                                     .arg(QDir::toNativeSeparators(folder), QString::fromUtf8(e.what())),
                                 TextStyles::font(15), Palette::secondaryGrey, 0, host);
        failure->setObjectName(QStringLiteral("LicensesFailure"));
        col->addWidget(failure);
        col->addStretch(1);
        page->revealColumn();
        return;
    }

    auto* intro = makeText(QStringLiteral("Corvessa se entrega con estos componentes de terceros. Cada uno conserva su "
                                          "licencia: abre una entrada para leerla completa."),
                           TextStyles::font(15), Palette::secondaryGrey, 0, host);
    intro->setObjectName(QStringLiteral("LicensesIntro"));
    intro->setLineHeight(1.45);
    col->addWidget(intro);
    col->addSpacing(Gap::item);
    for (int i = 0; i < components.size(); ++i) {
        // A copy of the component, because the body builder keeps it after this constructor and
        // the list have gone.
        const LicenseComponent c = components.at(i);
        // Ten pixels between tiles, none before the first.
        if (i > 0) col->addSpacing(10);
        auto* tile = new ExpandableTile(c.name, subtitleOf(c), host);
        tile->setObjectName(QStringLiteral("LicenseTile"));
        // Screen readers hear the name together with the version and licence.
        tile->header()->setAccessibleName(c.name + QStringLiteral(", ") + subtitleOf(c));
        // Runs only when ExpandableTile calls it; the files are read then, not while the page is
        // built.
        tile->setBodyBuilder([c, folder, tile](QVBoxLayout* body) {
            QWidget* parent = body->parentWidget();
            // The chain starts at the tile's header, so the first text follows the header in Tab
            // order.
            QWidget* previous = tile->header();
            if (!c.note.isEmpty()) {
                auto* note = makeText(c.note, TextStyles::font(14), Palette::ink, 0, parent);
                note->setObjectName(QStringLiteral("LicenseNote"));
                note->setLineHeight(1.45);
                body->addWidget(note);
                body->addSpacing(10);
            }
            // A component with no files gets only its note, if it has one.
            for (const QString& file : c.files) {
                QString text;
                try {
                    text = Licenses::text(folder, file);
                } catch (const UserError& e) {
                    // An unreadable file shows its error message in the text view, and the
                    // component's other files still load.
                    text = QString::fromUtf8(e.what());
                }
                auto* view = licenceText(c.name + QStringLiteral(" (") + file + QLatin1Char(')'), text, parent);
                body->addWidget(view);
                body->addSpacing(8);
                // Tab goes from the entry into its texts before the next entry.
                QWidget::setTabOrder(previous, view);
                previous = view;
            }
        });
        col->addWidget(tile);
    }
    col->addStretch(1);
    page->revealColumn();
}

// findChildren searches the whole subtree, so tiles are found inside the scroll page's column too.
QList<ExpandableTile*> LicensesScreen::componentTiles() const {
    QList<ExpandableTile*> out;
    for (auto* tile : findChildren<ExpandableTile*>(QStringLiteral("LicenseTile"))) out << tile;
    return out;
}

} // namespace corvessa
