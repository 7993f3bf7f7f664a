#pragma once
// The gallery's lesson-like page for activity and game scenes: page colour, one centred column at
// most 790 pixels wide, and a lesson run the activities report to.
#include "app_theme.h"
#include "lesson/lesson_run.h"
#include "render/activity_chrome.h"
#include "render/activity_block.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace gallery {

class Page : public QWidget {
public:
    Page() {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        outer->addWidget(scroll);
        auto* inner = new QWidget;
        auto* row = new QHBoxLayout(inner);
        row->setContentsMargins(24, 28, 24, 28);
        row->addStretch(1);
        auto* holder = new QWidget(inner);
        holder->setMaximumWidth(790);
        holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(corvessa::Gap::item);
        row->addWidget(holder, 100);
        row->addStretch(1);
        scroll->setWidget(inner);
        run = new corvessa::LessonRun(this);
    }

    // Adds the block's activity (area "a1678" unless told) and returns the unframed activity.
    template <class T = QWidget>
    T* add(const char* json, int blockIndex = 2, const QString& area = QStringLiteral("a1678")) {
        const auto& style = corvessa::AreaStyle::of(area);
        QWidget* shell =
            corvessa::ActivityBlock::create(corvessa::Json::parse(json), blockIndex, run, style.main, style.light, this);
        if (!shell) return nullptr;
        column->insertWidget(column->count() - (ended ? 1 : 0), shell);
        return qobject_cast<T*>(static_cast<corvessa::ActivityShell*>(shell)->child());
    }

    Page* done() {
        column->addStretch(1);
        ended = true;
        return this;
    }

    QVBoxLayout* column;
    corvessa::LessonRun* run;
    bool ended = false;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), corvessa::Palette::page); }
};

} // namespace gallery
