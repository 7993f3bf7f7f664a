#pragma once
// The first screen when several people study on this computer: "¿Quién va a estudiar?", each
// name a large button, the one who used the program last first and focused, so Enter is enough.
// Arrows move between the names. A newcomer can add their own name here.
#include "data/library.h"

#include <QList>
#include <QWidget>
#include <memory>

class QPushButton;
class QVBoxLayout;

namespace corvessa {

class LearnerPicker : public QWidget {
    Q_OBJECT
public:
    explicit LearnerPicker(std::shared_ptr<Library> library, QWidget* parent = nullptr);
    QList<QPushButton*> nameButtons() const { return m_buttons; }
    QPushButton* addButton() const { return m_add; }

signals:
    // The learner chosen is already the library's current one.
    void chosen(std::int64_t id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void choose(std::int64_t id);
    void addSelf();

    std::shared_ptr<Library> m_library;
    QVBoxLayout* m_list;
    QList<QPushButton*> m_buttons;
    QPushButton* m_add;
};

// Names in the order the picker offers them: the current learner first, the rest as stored.
QList<Learner> pickerOrder(const QList<Learner>& active, std::int64_t current);

} // namespace corvessa
