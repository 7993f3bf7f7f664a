#pragma once
// Who is studying, in home's header bar: a button with the current learner's name (only the
// icon while one unnamed person uses the program) that opens the learner menu: switch, add,
// rename, archive, and the archived people with restore and delete for good.
#include "data/library.h"

#include <QToolButton>
#include <memory>

class QMenu;

namespace corvessa {

class LearnerButton : public QToolButton {
    Q_OBJECT
public:
    explicit LearnerButton(std::shared_ptr<Library> library, QWidget* parent = nullptr);
    // Name and menu from the library's learners as last read.
    void refresh();
    QMenu* learnerMenu() const { return m_menu; }
    // Whether the name is shown: two or more people, or one with a name.
    bool showsName() const;

    // The menu's actions, callable directly (keyboard tests, the report's manager area).
    void switchTo(std::int64_t id);
    void addLearner();
    void renameCurrent();
    void archive(std::int64_t id);
    void restore(std::int64_t id);
    void deleteForGood(std::int64_t id);
    // The manager's area: asks the PIN when there is one (the first opening offers to set one).
    void openTeamReport();

signals:
    // The current learner changed: everything shown must be read again.
    void switched();
    // A name or the list changed without a switch.
    void changed();

private:
    void rebuildMenu();
    void askName(const QString& title, const QString& text, const QString& initial, const QString& confirm,
                 std::function<DbTask<Learner>(const QString&)> store, std::function<void(const Learner&)> done);
    void announceSwitch();

    std::shared_ptr<Library> m_library;
    QMenu* m_menu;
};

// Asks a new PIN twice (a typing slip would lock the manager out) and stores its hash; done runs
// once it is stored.
void askNewPin(QWidget* parent, std::shared_ptr<Library> library, std::function<void()> done);

} // namespace corvessa
