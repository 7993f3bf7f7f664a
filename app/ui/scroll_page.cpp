#include "ui/scroll_page.h"

#include "ui/centred_layout.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace corvessa {

ScrollPage::ScrollPage(QWidget* parent, int maxWidth, const QMargins& margins) : QScrollArea(parent) {
    // The page is no stop of its own: Tab and the focus after navigation go to what it holds, and
    // the paging keys still reach it from the focused child.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ScrollPageBody"));
    auto* centring = new CentredColumnLayout(page, maxWidth, margins);
    m_columnWidget = new QWidget(page);
    m_column = new QVBoxLayout(m_columnWidget);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    centring->addWidget(m_columnWidget);
    setWidget(page);
    viewport()->setAutoFillBackground(false);
}

void ScrollPage::clearFrom(int index) {
    while (m_column->count() > index) {
        QLayoutItem* item = m_column->takeAt(index);
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

void ScrollPage::revealColumn() {
    for (QWidget* w : m_columnWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))) w->show();
}

void ScrollPage::scrollToWidget(QWidget* w, int margin) {
    if (!w) return;
    widget()->layout()->activate();
    m_column->activate();
    const QPoint at = w->mapTo(widget(), QPoint(0, 0));
    verticalScrollBar()->setValue(at.y() - margin);
}

} // namespace corvessa
