#include "ui/scroll_page.h"

#include <QLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace corvessa {

namespace {

// Places its single item centred, at most maxWidth wide, inside the margins.
class CentredColumnLayout : public QLayout {
public:
    CentredColumnLayout(QWidget* parent, int maxWidth, const QMargins& margins) : QLayout(parent), m_max(maxWidth) {
        setContentsMargins(margins);
    }
    ~CentredColumnLayout() override { delete m_item; }
    void addItem(QLayoutItem* item) override {
        delete m_item;
        m_item = item;
    }
    int count() const override { return m_item ? 1 : 0; }
    QLayoutItem* itemAt(int i) const override { return i == 0 ? m_item : nullptr; }
    QLayoutItem* takeAt(int i) override {
        if (i != 0) return nullptr;
        auto* out = m_item;
        m_item = nullptr;
        return out;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QMargins m = contentsMargins();
        const int inner = innerWidth(width);
        const int h = !m_item ? 0 : m_item->hasHeightForWidth() ? m_item->heightForWidth(inner) : m_item->sizeHint().height();
        return h + m.top() + m.bottom();
    }
    QSize sizeHint() const override {
        const QMargins m = contentsMargins();
        const QSize s = m_item ? m_item->sizeHint() : QSize();
        return {std::min(s.width(), m_max > 0 ? m_max : s.width()) + m.left() + m.right(), s.height() + m.top() + m.bottom()};
    }
    QSize minimumSize() const override {
        const QMargins m = contentsMargins();
        const QSize s = m_item ? m_item->minimumSize() : QSize();
        return {s.width() + m.left() + m.right(), s.height() + m.top() + m.bottom()};
    }
    void setGeometry(const QRect& r) override {
        QLayout::setGeometry(r);
        if (!m_item) return;
        const QMargins m = contentsMargins();
        const int inner = innerWidth(r.width());
        const int x = r.x() + m.left() + (r.width() - m.left() - m.right() - inner) / 2;
        m_item->setGeometry(QRect(x, r.y() + m.top(), inner, r.height() - m.top() - m.bottom()));
    }

private:
    int innerWidth(int width) const {
        const QMargins m = contentsMargins();
        const int inner = std::max(0, width - m.left() - m.right());
        return m_max > 0 ? std::min(inner, m_max) : inner;
    }
    QLayoutItem* m_item = nullptr;
    int m_max;
};

} // namespace

ScrollPage::ScrollPage(QWidget* parent, int maxWidth, const QMargins& margins) : QScrollArea(parent) {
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
