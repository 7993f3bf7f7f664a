#pragma once
// What the Áreas, Rutas and Herramientas sections share: a centred spinner until their data has
// arrived (for good when it cannot be read), then one scrolling page headed by a title and an
// introduction.
#include "data/library.h"

#include <QWidget>
#include <memory>

class QFont;
class QStackedWidget;

namespace corvessa {

class ScrollPage;
class TextLabel;

class SectionTab : public QWidget {
    Q_OBJECT
public:
    bool isLoaded() const { return m_loaded; }

signals:
    // The page has replaced the spinner.
    void loaded();

protected:
    SectionTab(std::shared_ptr<Library> library, const QString& objectName, QWidget* parent);
    // A page columnWidth wide at most, holding the title and the introduction in secondary grey.
    ScrollPage* startPage(int columnWidth, const QString& title, const QFont& titleFont, const QString& intro);
    TextLabel* introLabel() const { return m_intro; }
    // Shows the page in place of the spinner.
    void finishPage(ScrollPage* page);

    std::shared_ptr<Library> m_library;

private:
    QStackedWidget* m_body;
    TextLabel* m_intro = nullptr;
    bool m_loaded = false;
};

} // namespace corvessa
