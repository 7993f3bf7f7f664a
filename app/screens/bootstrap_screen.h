#pragma once
// The first screen: prepares the content store with a progress bar, or shows why it could not.
#include "data/library.h"
#include "ui/app_mark.h"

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
    enum class State { Preparing, Failed, Recovered, Done };
    static constexpr const char* preparingText = "Preparando las lecciones en tu equipo…";
    static constexpr const char* failedTitle = "No se pudo preparar el contenido";
    static constexpr const char* retryText = "Reintentar";
    static constexpr const char* recoveredTitle = "Empezamos con una base de datos nueva";
    static constexpr const char* continueText = "Continuar";
    // Characters of a failure text laid out on the panel; the rest is cut with "…".
    static constexpr int maxShownChars = 600;

    // The preparing panel's two lines (the name, the preparing text), shipped as prepared pictures.
    static QList<appmark::PreparedLine> preparedLines();

    // startNow=false lets the gallery and tests drive the states by hand.
    explicit BootstrapScreen(QWidget* parent = nullptr, bool startNow = true);

    State state() const { return m_state; }
    double progress() const { return m_progress; }
    QString errorText() const;
    QString detailText() const;
    QString recoveredText() const;
    ProgressBar* bar() const { return m_bar; }
    // Null until a failure has been shown.
    QPushButton* retryButton() const { return m_retry; }

    // Starts one preparation attempt (the retry button does the same).
    void start();
    // The observable states, also used by the gallery.
    void setProgress(double fraction);
    void showFailure(const QString& description, const QString& detail = {});
    // The database was damaged and set aside as setAsideFile; a new one was seeded for library.
    void showRecovered(const QString& setAsideFile, std::shared_ptr<Library> library);

signals:
    void ready(std::shared_ptr<corvessa::Library> library);

private:
    void succeed(std::shared_ptr<Library> library);
    void buildFailedPage();
    void buildRecoveredPage();

    State m_state = State::Preparing;
    double m_progress = 0.0;
    QStackedWidget* m_pages;
    ProgressBar* m_bar;
    QWidget* m_failedPage = nullptr;
    QWidget* m_recoveredPage = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_detail = nullptr;
    QPushButton* m_retry = nullptr;
    QLabel* m_recovered = nullptr;
    std::shared_ptr<Library> m_recoveredLibrary;
};

} // namespace corvessa
