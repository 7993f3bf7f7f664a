#pragma once
// A window that hosts one activity built from a JSON block, with a real lesson run behind it.
#include "app_theme.h"
#include "render/activity_chrome.h"
#include "render/activity_block.h"
#include "lesson/lesson_run.h"
#include "render/md_text.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace testkit {

class ActivityHost {
public:
    explicit ActivityHost(int width = 720) {
        window.resize(width, 900);
        column = new QVBoxLayout(&window);
        column->setAlignment(Qt::AlignTop);
    }

    // Builds the block at blockIndex and shows it; nullptr when the block draws nothing.
    template <class T = QWidget>
    T* make(const char* json, int blockIndex = 3) {
        const auto& style = corvessa::AreaStyle::of(QStringLiteral("a1678"));
        QWidget* shell = corvessa::ActivityBlock::create(corvessa::Json::parse(json), blockIndex, &run, style.main,
                                                         style.light, &window);
        if (!shell) return nullptr;
        column->addWidget(shell);
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowExposed(&window)) return nullptr;
        auto* framed = qobject_cast<corvessa::ActivityShell*>(shell);
        return framed ? qobject_cast<T*>(framed->child()) : nullptr;
    }

    // Lets queued layout and visibility work happen.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Every text drawn inside w, plain or with markup (markers dropped), in creation order.
    static QStringList shownTexts(const QWidget* w) {
        QStringList out;
        for (const QWidget* child : w->findChildren<QWidget*>()) {
            if (auto* t = qobject_cast<const corvessa::activities::WrapText*>(child)) out << t->text();
            else if (auto* v = qobject_cast<const corvessa::TextView*>(child)) out << v->plainText();
        }
        return out;
    }

    bool reported(int blockIndex = 3) const { return run.results().contains(blockIndex); }
    bool correct(int blockIndex = 3) const { return run.results().value(blockIndex).correct; }

    QWidget window;
    QVBoxLayout* column;
    corvessa::LessonRun run;
};

} // namespace testkit
