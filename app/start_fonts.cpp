#include "start_fonts.h"

#include "app_theme.h"
#include "ui/after_paint.h"
#include "ui/start_milestones.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QPointer>
#include <QTimer>

namespace corvessa {

void warmFonts() {
    AppTheme::loadFonts();
    // Building each face's engine now spares the first lesson the font file parsing.
    const QString sample = QStringLiteral("Lección ÁÉÍÓÚ áéíóú ñ ¿? 0123456789");
    for (const QFont& f : {TextStyles::font(15), TextStyles::font(15, QFont::Normal, true), TextStyles::font(15, QFont::Bold),
                           TextStyles::font(15, QFont::Bold, true), TextStyles::font(15, QFont::Medium, true),
                           TextStyles::font(28, QFont::Light), TextStyles::font(28, QFont::Thin), TextStyles::mono(14)})
        QFontMetricsF(f).horizontalAdvance(sample);
}

namespace {

// Longest wait for the Inicio figures before running anyway (a section that keeps its spinner).
constexpr int kLatestWarmMs = 2000;

class HomeWatch : public QObject {
public:
    HomeWatch(QObject* context, std::function<void()> task) : QObject(context), m_task(std::move(task)) {
        connect(&StartMilestones::instance(), &StartMilestones::homeFiguresBuilt, this,
                [this](QWidget* page) {
                    afterFirstPaint(page, [self = QPointer<HomeWatch>(this)] {
                        if (self) self->fire();
                    });
                });
        QTimer::singleShot(kLatestWarmMs, this, [this] { fire(); });
    }

private:
    void fire() {
        if (m_fired) return;
        m_fired = true;
        // afterFirstPaint already waits for the frame to reach the screen.
        QTimer::singleShot(0, parent(), std::move(m_task));
        deleteLater();
    }

    std::function<void()> m_task;
    bool m_fired = false;
};

} // namespace

void afterHome(QObject* context, std::function<void()> task) { new HomeWatch(context, std::move(task)); }

} // namespace corvessa
