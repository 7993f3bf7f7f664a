#pragma once
// Start-up registers only the faces of its first frames. Once the home screen has shown its
// Inicio figures (or after a short while, whatever the home screen does), the rest of the
// shipped faces are registered and the lesson's text styles measured once, so the first lesson
// opens warm.
#include <functional>

class QObject;

namespace corvessa {

// Runs task once, after the home screen has shown its Inicio figures (or after a short while);
// not at all when context is gone first. One watch serves the whole start: give it every task.
void afterHome(QObject* context, std::function<void()> task);
// Registers the rest of the shipped faces and measures the lesson's text styles once.
void warmFonts();

} // namespace corvessa
