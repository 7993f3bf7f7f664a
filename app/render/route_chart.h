#pragma once
// The team report's chart: route completion per learner, drawn by the app.
#include "data/team_report.h"

#include <QColor>
#include <QWidget>

namespace corvessa {

// Route completion per learner as horizontal bars, drawn by the app: one group per learner, one
// bar per route, with its percentage written beside it.
class RouteChart : public QWidget {
    Q_OBJECT
public:
    explicit RouteChart(QWidget* parent = nullptr);
    void setReport(const TeamReport& report);
    static QColor routeColour(int index);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TeamReport m_report;
};

} // namespace corvessa
