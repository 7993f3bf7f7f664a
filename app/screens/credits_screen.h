#pragma once
// Every credited image of the catalogue, grouped by author; an image opens its lesson.
#include "data/library.h"

#include <QWidget>
#include <memory>

class QStackedWidget;

namespace corvessa {

class ExpandableTile;
class ScrollPage;

class CreditsScreen : public QWidget {
    Q_OBJECT
public:
    explicit CreditsScreen(std::shared_ptr<Library> library, QWidget* parent = nullptr);
    bool isLoaded() const { return m_loaded; }
    QList<ExpandableTile*> authorTiles() const;
    // The two lines above the cards.
    QStringList introLines() const;
    ScrollPage* page() const { return m_page; }

signals:
    void loaded();

private:
    void display(const CreditsIndex& index);
    void openLesson(const QString& slug);

    std::shared_ptr<Library> m_library;
    QStackedWidget* m_body;
    ScrollPage* m_page = nullptr;
    bool m_loaded = false;
};

} // namespace corvessa
