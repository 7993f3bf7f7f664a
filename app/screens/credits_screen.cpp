/*
 * Shows the catalogue's image credits. The constructor puts a spinner in a stacked body and asks
 * the Library for the credits index, and display builds the scrolling page once the index arrives.
 * The page holds two intro lines and one expandable tile per author; each row in a tile opens the
 * lesson where its image appears. isLoaded, authorTiles and introLines report false or empty until
 * display has run.
 */
#include "screens/credits_screen.h"

#include "screens/credits_text.h"
#include "screens/screen_links.h"
#include "screens/screen_parts.h"
#include "ui/app_bar.h"
#include "ui/card.h"
#include "ui/expandable_tile.h"
#include "ui/icon.h"
#include "ui/scroll_page.h"
#include "ui/spinner.h"
#include "ui/text_label.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace corvessa {

CreditsScreen::CreditsScreen(std::shared_ptr<Library> library, QWidget* parent) : QWidget(parent), m_library(std::move(library)) {
    setObjectName(QStringLiteral("CreditsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new AppBar(QStringLiteral("Créditos de imagen"), true, this);
    bar->makeTitleHeading(); // the page opens with the introduction, not a title
    layout->addWidget(bar);
    m_body = new QStackedWidget(this);
    // The spinner is the body's first page, and it stays shown if the index fails to load, since
    // only a successful result calls display.
    m_body->addWidget(Spinner::centred(m_body));
    layout->addWidget(m_body, 1);
    // Loaded once; kept while the screen is shown.
    m_library->creditsIndex().then(this, [this](Result<CreditsIndex> result) {
        if (result.ok()) display(*result);
    });
}

void CreditsScreen::display(const CreditsIndex& index) {
    m_page = new ScrollPage(m_body, listColumnWidth, QMargins(Gap::page, Gap::s, Gap::page, 40));
    auto* col = m_page->column();
    QWidget* parent = m_page->columnWidget();
    const long long total = credits::total(index);
    auto* first = makeText(credits::firstLine(total), TextStyles::font(15), Palette::secondaryGrey, 0, parent);
    first->setObjectName(QStringLiteral("CreditsIntro"));
    col->addWidget(first);
    col->addSpacing(6);
    auto* second = makeText(credits::secondLine(total, credits::licencesOf(index)), TextStyles::font(13), Palette::faintGrey, 0, parent);
    // Both intro labels share this object name, so introLines finds them together.
    second->setObjectName(QStringLiteral("CreditsIntro"));
    second->setLineHeight(1.45);
    col->addWidget(second);
    col->addSpacing(Gap::item);
    bool firstCard = true;
    for (const auto& [author, entries] : credits::sortedByAuthor(index)) {
        // Spacing goes between tiles only, never above the first.
        if (!firstCard) col->addSpacing(10);
        firstCard = false;
        auto* tile = new ExpandableTile(credits::shownAuthor(author, entries), credits::imagesText(entries.size()), parent);
        tile->setObjectName(QStringLiteral("AuthorTile"));
        // The builder keeps its own copy of the entries. index is a reference into the loaded
        // result, and the builder is stored in the tile and may run after display returns.
        const QList<CreditEntry> images = entries;
        tile->setBodyBuilder([this, images](QVBoxLayout* body) {
            for (const CreditEntry& entry : images) {
                // The row is created without a parent; adding it to the body layout gives it one.
                auto* row = new Card(nullptr, true, CardLook::row());
                row->setObjectName(QStringLiteral("CreditEntry"));
                row->setAccessibleName(credits::titleOf(entry));
                auto* h = new QHBoxLayout(row);
                h->setContentsMargins(12, 10, 10, 10);
                h->setSpacing(Gap::m);
                auto* texts = new QVBoxLayout;
                texts->setSpacing(3);
                texts->addWidget(makeText(credits::titleOf(entry), TextStyles::font(14, QFont::Medium), Palette::ink, 2, row));
                texts->addWidget(makeText(credits::detailLine(entry), TextStyles::font(12), Palette::faintGrey, 1, row));
                h->addLayout(texts, 1);
                h->addWidget(new IconView(QStringLiteral("chevron_right"), 20, Palette::faintGrey, false, row), 0, Qt::AlignVCenter);
                // Only the lesson slug is captured, so a tapped row needs nothing else from the
                // entry.
                const QString slug = entry.value(QStringLiteral("lesson"));
                connect(row, &Card::activated, this, [this, slug] { openLesson(slug); });
                body->addWidget(row);
            }
        });
        col->addWidget(tile);
    }
    col->addStretch(1);
    m_body->addWidget(m_page);
    m_body->setCurrentWidget(m_page);
    // The flag and the signal come last, once the page is the current widget, so listeners see a
    // finished page.
    m_loaded = true;
    emit loaded();
}

void CreditsScreen::openLesson(const QString& slug) {
    // Without a module name, so the reader names the course.
    corvessa::openLesson(this, m_library, slug, ModuleName::Omit);
}

QList<ExpandableTile*> CreditsScreen::authorTiles() const {
    // Before display has run there is no page, so the list is empty.
    if (!m_page) return {};
    return m_page->columnWidget()->findChildren<ExpandableTile*>(QStringLiteral("AuthorTile"));
}

QStringList CreditsScreen::introLines() const {
    QStringList out;
    if (!m_page) return out;
    for (const TextLabel* t : m_page->columnWidget()->findChildren<TextLabel*>(QStringLiteral("CreditsIntro"))) out << t->text();
    return out;
}

} // namespace corvessa
