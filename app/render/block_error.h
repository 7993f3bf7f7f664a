#pragma once
// Placeholder for any part of a screen that fails to draw; the rest of the screen goes on.
#include <QWidget>

namespace corvessa {

class LessonBlockError : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* text = "Este apartado no se pudo mostrar";
    explicit LessonBlockError(QWidget* parent = nullptr);
};

// Puts a LessonBlockError in the place of w (in its parent's layout) and disposes of w.
// Safe to call from inside w's own event handling: the swap happens on the next turn of the loop.
void replaceWithBlockError(QWidget* w);

} // namespace corvessa
