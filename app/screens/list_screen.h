#pragma once
// What the area, course and module screens share: an app bar titled with the record's name, a
// centred spinner until the list first arrives, then a scrolling column with a header box and one
// entry per item. Each screen reloads its list when a screen it pushed is closed; the old list
// stays on screen, without a spinner, until the new one replaces it.
#include "data/library.h"

#include <QWidget>
#include <memory>

class QStackedWidget;

namespace corvessa {

class AppBar;
class ScrollPage;

class ListScreen : public QWidget {
    Q_OBJECT
public:
    AppBar* appBar() const { return m_bar; }
    ScrollPage* page() const { return m_page; }
    // True once a list has been shown.
    bool isLoaded() const { return m_loaded; }
    // True while the spinner is what the body shows.
    bool showsSpinner() const;
    // Starts loading the list again.
    virtual void refresh() = 0;

signals:
    // A list (first or reloaded) has replaced what was shown.
    void listShown();

protected:
    ListScreen(std::shared_ptr<Library> library, const QString& title, QWidget* parent);
    // Replaces the column with the header and the entries, spacing pixels apart.
    void showList(QWidget* header, const QList<QWidget*>& entries, int spacing);
    // Pushes screen; once it is closed the list reloads.
    void pushAndRefresh(QWidget* screen);

    std::shared_ptr<Library> m_library;

private:
    AppBar* m_bar;
    QStackedWidget* m_body;
    ScrollPage* m_page;
    bool m_loaded = false;
};

} // namespace corvessa
