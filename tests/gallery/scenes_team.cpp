// Several people on one computer: the picker, and the manager's report with 0, 1 and 12 people.
#include "gallery.h"

#include "screens/learner_picker.h"
#include "screens/team_report_screen.h"
#include "ui/text_entry_dialog.h"

#include <QLineEdit>

namespace {

using namespace corvessa;

const QStringList kNames = {QStringLiteral("Ana Torres"), QStringLiteral("Bruno Díaz"), QStringLiteral("Carla Gómez"),
                            QStringLiteral("Diego Fernández"), QStringLiteral("Elena Ruiz"), QStringLiteral("Federico Paz"),
                            QStringLiteral("Gabriela Sosa"), QStringLiteral("Hugo Méndez"), QStringLiteral("Inés Castro"),
                            QStringLiteral("Julián Romero"), QStringLiteral("Karina López"), QStringLiteral("Lucas Benítez")};

// A made-up team with figures that differ person by person.
TeamReport team(int people) {
    TeamReport r;
    r.generatedAt = QStringLiteral("2026-12-17T10:00:00");
    r.lessonCount = 123;
    r.routeNames = {QStringLiteral("Vendedor de mostrador"), QStringLiteral("Encargado de depósito"), QStringLiteral("Asesor de color"),
                    QStringLiteral("Encargado de tienda")};
    const int totals[] = {34, 29, 27, 41};
    for (int i = 0; i < people; ++i) {
        LearnerFigures f;
        f.learner.id = i + 1;
        f.learner.name = kNames.at(i % kNames.size());
        for (int k = 0; k < 4; ++k) {
            RouteShare share;
            share.route = r.routeNames.at(k);
            share.total = totals[k];
            share.done = (i * 7 + k * 5) % (totals[k] + 1);
            f.routes << share;
            f.completed += share.done / 2;
        }
        if (f.completed > 0) f.averageBest = 0.55 + 0.04 * (i % 10);
        if (f.completed > 0) f.lastActivity = QStringLiteral("2026-12-%1T09:30:00").arg(1 + i, 2, 10, QLatin1Char('0'));
        r.rows << f;
    }
    return r;
}

QWidget* reportOf(gallery::Context& c, const TeamReport& made) {
    auto* s = new TeamReportScreen(c.library);
    // Shown once the screen's own reading has arrived, so the made-up team stays on screen.
    QObject::connect(s, &TeamReportScreen::loaded, s, [s, made] {
        if (s->property("made").toBool()) return;
        s->setProperty("made", true);
        s->showReport(made);
    });
    return s;
}

bool madeShown(QWidget* w) { return w->property("made").toBool(); }

gallery::Registration reportEmpty({QStringLiteral("team-report-0"), [](gallery::Context& c) { return reportOf(c, team(0)); }, madeShown});
gallery::Registration reportOne({QStringLiteral("team-report-1"), [](gallery::Context& c) { return reportOf(c, team(1)); }, madeShown});
gallery::Registration reportTwelve({QStringLiteral("team-report-12"), [](gallery::Context& c) { return reportOf(c, team(12)); }, madeShown});

gallery::Registration detail({QStringLiteral("team-report-detail"), [](gallery::Context& c) {
    return static_cast<QWidget*>(new LearnerDetailScreen(c.library, kFirstLearner));
}, [](QWidget* w) { return static_cast<LearnerDetailScreen*>(w)->isLoaded(); }});

// The PIN asked at the door of the manager's area, after a wrong try.
gallery::Registration pinEntry(
    {QStringLiteral("team-report-pin"), [](gallery::Context& c) { return reportOf(c, team(3)); },
     [](QWidget* w) {
         if (!madeShown(w)) return false;
         if (w->window()->findChild<QWidget*>(QStringLiteral("DialogBackdrop"))) return true;
         auto* dialog = new TextEntryDialog(QStringLiteral("PIN del informe"), QStringLiteral("El informe del equipo está protegido."),
                                            QStringLiteral("PIN"), QStringLiteral("1111"), QStringLiteral("Abrir"), 8, w->window());
         dialog->field()->setEchoMode(QLineEdit::Password);
         dialog->show();
         new gallery::DialogBackdrop(w->window(), dialog);
         return true;
     },
     300});

gallery::Registration picker({QStringLiteral("learner-picker"), [](gallery::Context& c) {
    // The picker lists the library's learners; the gallery's library has one, so the list is
    // that one name: enough to see the screen's look.
    return static_cast<QWidget*>(new LearnerPicker(c.library));
}});

} // namespace
