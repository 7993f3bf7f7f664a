#pragma once
// The first screen: prepares the content store with a progress bar, or shows why it could not.
#include "data/library.h"

#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace corvessa {

class ProgressBar;

class BootstrapScreen : public QWidget {
    Q_OBJECT
public:
    enum class State { Preparing, Failed, Done };
    static constexpr const char* preparingText = "Preparando las lecciones en tu equipo…";
    static constexpr const char* failedTitle = "No se pudo preparar el contenido";
    static constexpr const char* retryText = "Reintentar";

    // startNow=false lets the gallery and tests drive the states by hand.
    explicit BootstrapScreen(QWidget* parent = nullptr, bool startNow = true);

    State state() const { return m_state; }
    double progress() const { return m_progress; }
    QString errorText() const;
    ProgressBar* bar() const { return m_bar; }
    QPushButton* retryButton() const { return m_retry; }

    // Starts one preparation attempt (the retry button does the same).
    void start();
    // The observable states, also used by the gallery.
    void setProgress(double fraction);
    void showFailure(const QString& description);

signals:
    void ready(std::shared_ptr<corvessa::Library> library);

private:
    void succeed(std::shared_ptr<Library> library);

    State m_state = State::Preparing;
    double m_progress = 0.0;
    QStackedWidget* m_pages;
    ProgressBar* m_bar;
    QLabel* m_error;
    QPushButton* m_retry;
};

} // namespace corvessa
