#pragma once
// The manager's area: the team report (one row per learner, sortable by each column), a chart of
// route completion per learner, exports (CSV, PDF, xAPI statements) into the documents folder,
// the store's settings and the PIN, and the people (archive, restore, delete for good).
#include "data/library.h"
#include "render/route_chart.h"

#include <QWidget>
#include <memory>

class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace corvessa {

class LearnerButton;
class ScrollPage;

class TeamReportScreen : public QWidget {
    Q_OBJECT
public:
    TeamReportScreen(std::shared_ptr<Library> library, QWidget* parent = nullptr);
    QTableWidget* table() const { return m_table; }
    RouteChart* chart() const { return m_chart; }
    const std::optional<TeamReport>& report() const { return m_report; }
    QPushButton* csvButton() const { return m_csv; }
    QPushButton* pdfButton() const { return m_pdf; }
    QPushButton* xapiButton() const { return m_xapi; }
    bool isLoaded() const { return m_report.has_value(); }

    // The three exports, as the buttons run them (spanish: the Spanish spreadsheet form).
    void exportCsv(bool spanish);
    void exportPdf();
    void exportXapi();
    // Shows a report as it came from the database (the gallery shows made-up teams this way).
    void showReport(const TeamReport& report);
    // Opens a learner's detail, as activating their row does.
    void openDetail(std::int64_t learner);

signals:
    void loaded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void fillTable(const TeamReport& report);
    void fillPeople();
    void editSettings();
    void editHomePage();
    void changePin();

    std::shared_ptr<Library> m_library;
    std::optional<TeamReport> m_report;
    Library::ManagerSettings m_settings;
    ScrollPage* m_page;
    QWidget* m_heading;
    QWidget* m_empty;
    QTableWidget* m_table;
    RouteChart* m_chart;
    QVBoxLayout* m_people;
    QPushButton* m_csv;
    QPushButton* m_pdf;
    QPushButton* m_xapi;
    LearnerButton* m_actions;
    bool m_shownBefore = false;
};

// One learner's completed lessons, course by course, with dates and best scores.
class LearnerDetailScreen : public QWidget {
    Q_OBJECT
public:
    LearnerDetailScreen(std::shared_ptr<Library> library, std::int64_t learner, QWidget* parent = nullptr);
    bool isLoaded() const { return m_loaded; }

signals:
    void loaded();

private:
    std::shared_ptr<Library> m_library;
    bool m_loaded = false;
};

// Shown dates: "17/12/2026" from a stored ISO date-time; "—" when there is none.
QString shownDate(const QString& iso);
// "75 %" from 0.75; "—" when there is no value.
QString shownPercent(std::optional<double> fraction);

} // namespace corvessa
