#pragma once
// Searches all lessons as the user types and opens a match in the lesson screen.
#include "data/library.h"

#include <QMap>
#include <QWidget>
#include <memory>

class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace corvessa {

class ScrollPage;
class TextLabel;

class SearchScreen : public QWidget {
    Q_OBJECT
public:
    enum class Body { Spinner, NoResults, Results, Hint };

    explicit SearchScreen(std::shared_ptr<Library> library, QWidget* parent = nullptr);
    QLineEdit* field() const { return m_field; }
    QToolButton* clearButton() const { return m_clear; }
    Body body() const;
    bool isBusy() const { return m_busy; }
    QString lastQuery() const { return m_lastQuery; }
    const QList<LessonSummary>& results() const { return m_results; }
    const QMap<QString, QString>& courseNames() const { return m_courseNames; }
    // The texts of the "Sin resultados" line and of every result entry: title, then course line.
    QString noResultsText() const;
    QList<QStringList> entryTexts() const;

signals:
    // The body was redrawn.
    void redrawn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(const QString& text);
    void redraw();
    void openLesson(const LessonSummary& lesson);

    std::shared_ptr<Library> m_library;
    QLineEdit* m_field;
    QToolButton* m_clear;
    QStackedWidget* m_body;
    TextLabel* m_noResults;
    ScrollPage* m_list;

    QList<LessonSummary> m_results;
    QMap<QString, QString> m_courseNames;
    bool m_busy = false;
    QString m_lastQuery;
    // Searches issued and still unanswered, and the number of the latest one whose answer may
    // still be shown (an answer to an older search, or to one the field has since moved away
    // from, is dropped).
    int m_running = 0;
    quint64 m_issued = 0;
    quint64 m_wanted = 0;
};

} // namespace corvessa
