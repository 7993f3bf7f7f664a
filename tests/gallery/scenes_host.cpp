// The program's mark at every size of the shipped icon files, on the page colour and on a dark
// task bar, as a person sees it in a window list or a start menu.
#include "gallery.h"

#include "app_theme.h"
#include "ui/app_mark.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace corvessa;

QWidget* row(const QColor& background, QWidget* parent) {
    auto* strip = new QWidget(parent);
    strip->setAutoFillBackground(true);
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, background);
    strip->setPalette(p);
    auto* l = new QHBoxLayout(strip);
    l->setContentsMargins(Gap::page, Gap::l, Gap::page, Gap::l);
    l->setSpacing(Gap::xl);
    for (int size : appmark::sizes) {
        auto* icon = new QLabel(strip);
        icon->setPixmap(QPixmap::fromImage(appmark::image(size)));
        l->addWidget(icon, 0, Qt::AlignBottom);
    }
    l->addStretch(1);
    return strip;
}

gallery::Registration mark({QStringLiteral("app-mark-sizes"), [](gallery::Context&) {
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, Gap::page, 0, 0);
    col->setSpacing(0);
    col->addWidget(row(Palette::page, page));
    col->addWidget(row(QColor(0x20, 0x20, 0x20), page));
    col->addStretch(1);
    return page;
}});

} // namespace
