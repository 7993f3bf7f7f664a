#pragma once
// The screen on which a lesson is read: a top bar with the completion toggle, then one scrolling
// column with the header, every block, the checkpoint panel and the footer to the neighbouring
// lessons. Owns the lesson's run; records the opening; marks and unmarks completion.
#include "app_theme.h"
#include "data/library.h"
#include "lesson/lesson_document.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QPushButton;
class QScrollArea;

namespace corvessa {

class LazyColumn;
class LessonFooter;
class LessonRun;
class ReaderTopBar;

class LessonReader : public QWidget {
    Q_OBJECT
public:
    LessonReader(std::shared_ptr<Library> library, Lesson lesson, Course course, const AreaStyle& style,
                 std::optional<QString> moduleName, std::function<void(std::int64_t)> openLessonId,
                 std::function<void()> onChanged, QWidget* parent = nullptr);
    ~LessonReader() override;

    const Lesson& lesson() const { return m_lesson; }
    const LessonDocument& document() const { return m_document; }
    LessonRun* run() const { return m_run; }
    bool completed() const { return m_completed; }

    // Items: 0 header, 1..n the blocks, n+1 checkpoint panel, n+2 footer.
    int itemCount() const;
    // The widget of an item, or nullptr when it is not built yet or draws nothing.
    QWidget* item(int index) const;
    QWidget* blockView(int blockIndex) const { return item(blockIndex + 1); }
    void scrollToItem(int index);
    QScrollArea* scrollArea() const { return m_scroll; }
    LazyColumn* column() const { return m_column; }
    QPushButton* completionToggle() const;
    LessonFooter* footer() const;

    // The credit line under a lesson image.
    std::optional<QString> creditFor(const QString& src) const;

    void markComplete();
    void unmarkComplete();
    // "Volver a intentar": the run forgets its answers and every activity starts again,
    // unanswered; the first graded one is scrolled to and gets the focus. What is stored (the
    // completion, the best score) stays.
    void retryActivities();

signals:
    void completedChanged(bool completed);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    enum class Shown { NotYet, Yes, No };
    // After every wait: the reader applies an answer only while it has not been put away.
    bool stillShown() const { return m_shown != Shown::No; }
    void setCompleted(bool completed);
    QWidget* buildItem(int index, QWidget* parent);
    QWidget* buildBlock(int blockIndex, QWidget* parent);

    std::shared_ptr<Library> m_library;
    Lesson m_lesson;
    Course m_course;
    AreaStyle m_style;
    std::optional<QString> m_moduleName;
    std::function<void(std::int64_t)> m_openLessonId;
    std::function<void()> m_onChanged;
    LessonDocument m_document;
    LessonRun* m_run;
    bool m_completed = false;
    Shown m_shown = Shown::NotYet;
    ReaderTopBar* m_topBar;
    QScrollArea* m_scroll;
    LazyColumn* m_column;
};

} // namespace corvessa
