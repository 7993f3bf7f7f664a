/*
 * Builds a bordered tile whose header is a tappable Card with title, subtitle and chevron;
 * activating the header toggles setExpanded. The body starts hidden, and its layout is passed to
 * the builder once, on the first open; later toggles only show or hide it. paintEvent draws the
 * frame and, while open, a divider under the header.
 */
#include "ui/expandable_tile.h"

#include "ui/icon.h"
#include "ui/text_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace corvessa {

ExpandableTile::ExpandableTile(const QString& title, const QString& subtitle, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    // The 1-pixel margins keep children inside the border that paintEvent strokes along the edge.
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);

    CardLook headerLook = CardLook::row();
    // The header's radius is one less than the tile's so its hover tint follows the curve inside
    // the 1-pixel inset.
    headerLook.radius = Radii::card - 1;
    m_header = new Card(this, true, headerLook);
    m_header->setAccessibleName(title);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(Gap::l + 2, Gap::m + 2, Gap::l, Gap::m + 2);
    row->setSpacing(Gap::m);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new TextLabel(title, TextStyles::font(15, QFont::Bold), Palette::ink, 2, m_header);
    m_subtitle = new TextLabel(subtitle, TextStyles::font(13), Palette::secondaryGrey, 1, m_header);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    m_chevron = new IconView(QStringLiteral("expand_more"), 24, Palette::faintGrey, false, m_header);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    outer->addWidget(m_header);

    m_body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(Gap::s, 0, Gap::s, Gap::s);
    m_bodyLayout->setSpacing(0);
    m_body->hide();
    outer->addWidget(m_body);

    connect(m_header, &Card::activated, this, [this] { setExpanded(!m_expanded); });
}

void ExpandableTile::setBodyBuilder(std::function<void(QVBoxLayout*)> build) { m_build = std::move(build); }

void ExpandableTile::setExpanded(bool on) {
    // Setting the current state again does nothing and emits no signal.
    if (on == m_expanded) return;
    m_expanded = on;
    // m_built is set even without a builder, so a builder set after the first open never runs.
    if (on && !m_built) {
        m_built = true;
        if (m_build) m_build(m_bodyLayout);
    }
    m_body->setVisible(on);
    m_chevron->setIcon(on ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    update();
    emit expandedChanged(on);
}

QString ExpandableTile::title() const { return m_title->text(); }
QString ExpandableTile::subtitle() const { return m_subtitle->text(); }

void ExpandableTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radii::card, Radii::card);
    p.fillPath(shape, Palette::white);
    p.setPen(QPen(Palette::hairline, 1.0));
    p.drawPath(shape);
    if (m_expanded) {
        // geometry().bottom() is the header's last pixel row. The divider sits on the row just
        // below it, drawn at a half pixel so it stays crisp.
        const int y = m_header->geometry().bottom() + 1;
        p.drawLine(QPointF(Gap::l, y - 0.5), QPointF(width() - Gap::l, y - 0.5));
    }
}

} // namespace corvessa
