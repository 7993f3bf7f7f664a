/*
 * A single instance parented to the application keeps the reported page in a QPointer and emits it
 * to listeners.
 */
#include "ui/start_milestones.h"

#include <QCoreApplication>
#include <QWidget>

namespace corvessa {

StartMilestones& StartMilestones::instance() {
    static StartMilestones* milestones = new StartMilestones(QCoreApplication::instance());
    return *milestones;
}

void StartMilestones::reportHomeFigures(QWidget* page) {
    m_homeFigures = page;
    emit homeFiguresBuilt(page);
}

} // namespace corvessa
