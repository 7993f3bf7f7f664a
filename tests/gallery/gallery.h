#pragma once
// The screenshot gallery: named scenes rendered offscreen to PNG at two widths.
// A scenes_*.cpp file registers its scenes with a static Registration.
#include "data/json.h"
#include "data/library.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace gallery {

struct Context {
    std::shared_ptr<corvessa::Library> library; // seeded with the shipped content
};

struct Scene {
    QString name;
    // Builds the screen (inside a window-sized host) and returns it.
    std::function<QWidget*(Context&)> build;
    // True once the scene shows what it should (data arrived); polled until a time limit.
    std::function<bool(QWidget*)> ready = [](QWidget*) { return true; };
    int settleMs = 150; // extra time for animations and pictures
};

struct Registration {
    explicit Registration(Scene scene);
};

// A lesson that is not in the catalogue: its opening is recorded under a slug nobody lists and
// it has no neighbours.
inline corvessa::Lesson inlineLesson(const QString& slug, const QString& title, const char* payload, bool hasAssets = true,
                                     int position = 3) {
    corvessa::Lesson l;
    l.id = -1;
    l.slug = slug;
    l.course = QStringLiteral("galeria");
    l.position = position;
    l.title = title;
    l.hasAssets = hasAssets;
    l.payload = corvessa::Json::parse(payload);
    l.objective = corvessa::textOr(l.meta(), "objective");
    return l;
}

// A dimmed backdrop over the window with a dialog's picture drawn in its middle. The dialog stays a
// real window of its own (so its size is what a person gets); the gallery only grabs the window.
class DialogBackdrop : public QWidget {
public:
    DialogBackdrop(QWidget* window, QWidget* dialog) : QWidget(window), m_dialog(dialog) {
        setObjectName(QStringLiteral("DialogBackdrop"));
        setGeometry(window->rect());
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 0x70));
        if (!m_dialog) return;
        const QPixmap picture = m_dialog->grab();
        p.drawPixmap((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture);
    }

private:
    QPointer<QWidget> m_dialog;
};

} // namespace gallery
