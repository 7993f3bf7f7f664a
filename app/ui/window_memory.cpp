/*
 * Restores a saved window geometry from settings and installs a filter that saves the geometry
 * again when the window gets a close event. The filter returns false, so the close goes on as
 * usual.
 */
#include "ui/window_memory.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace corvessa {

namespace {

const QString kGeometry = QStringLiteral("ventana/geometria");

class Keeper : public QObject {
public:
    // Parented to the window so it dies with it; the settings object it refers to must stay valid
    // as long as the window can close.
    Keeper(QWidget& window, QSettings& settings) : QObject(&window), m_settings(settings) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Close) {
            m_settings.setValue(kGeometry, static_cast<QWidget*>(o)->saveGeometry());
            // Written out at once rather than whenever the settings object would flush.
            m_settings.sync();
        }
        return false;
    }

private:
    QSettings& m_settings;
};

bool onSomeScreen(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    for (const QScreen* s : QGuiApplication::screens())
        if (s->availableGeometry().intersects(frame)) return true;
    return false;
}

} // namespace

void rememberWindow(QWidget& window, QSettings& settings) {
    const QRect before = window.geometry();
    const QByteArray kept = settings.value(kGeometry).toByteArray();
    // The earlier geometry is put back when restoring fails or the restored frame touches no
    // screen.
    if (!kept.isEmpty() && (!window.restoreGeometry(kept) || !onSomeScreen(window))) window.setGeometry(before);
    window.installEventFilter(new Keeper(window, settings));
}

void rememberWindow(QWidget& window) {
    // An INI file in the user scope, owned by the window.
    auto* settings = new QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvessa"),
                                   QStringLiteral("corvessa"), &window);
    rememberWindow(window, *settings);
}

} // namespace corvessa
