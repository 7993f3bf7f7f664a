#pragma once
// Moments of the start that the start-up and its measurement wait for, told by the screens that
// reach them rather than found by walking widget names.
#include <QObject>
#include <QPointer>

class QWidget;

namespace corvessa {

class StartMilestones : public QObject {
    Q_OBJECT
public:
    static StartMilestones& instance();
    // The page of the Inicio section with its figures, once built (it paints soon after).
    QWidget* homeFiguresPage() const { return m_homeFigures; }
    void reportHomeFigures(QWidget* page);

signals:
    void homeFiguresBuilt(QWidget* page);

private:
    using QObject::QObject;
    QPointer<QWidget> m_homeFigures;
};

} // namespace corvessa
