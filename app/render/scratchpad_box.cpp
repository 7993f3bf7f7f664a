/*
 * Builds a rounded, tinted box with an icon header and a WritingField whose row count is clamped
 * to minRows..maxRows and passed as both of the field's row arguments. An empty title or
 * placeholder falls back to a default Spanish text, and the title also names the field for
 * accessibility. paintEvent only fills the rounded background.
 */
#include "render/scratchpad_box.h"

#include "render/md_text.h"
#include "render/writing_field.h"
#include "ui/icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace corvessa {

ScratchpadBox::ScratchpadBox(const QString& title, const QString& placeholder, int rows, const QColor& accent,
                             const QColor& background, QWidget* parent)
    : QWidget(parent), m_background(background) {
    setObjectName(QStringLiteral("ScratchpadBox"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(18, 16, 18, 16);
    v->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new IconView(QStringLiteral("draw"), 22, accent, false, this), 0, Qt::AlignVCenter);
    MdStyle headerStyle;
    headerStyle.size = 15.5;
    headerStyle.weight = QFont::Bold;
    headerStyle.color = accent;
    header->addWidget(new PlainText(title.isEmpty() ? QStringLiteral("Cuaderno de trabajo") : title, headerStyle, this), 1,
                      Qt::AlignVCenter);
    v->addLayout(header);
    v->addSpacing(10);
    // For example, a rows value above maxRows gives a field of maxRows rows.
    const int lines = std::clamp(rows, minRows, maxRows);
    m_field = new WritingField(placeholder.isEmpty() ? QStringLiteral("Escribe aquí…") : placeholder, lines, lines, this);
    m_field->setAccessibleName(title.isEmpty() ? QStringLiteral("Cuaderno de trabajo") : title);
    v->addWidget(m_field);
}

void ScratchpadBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The 16-pixel radius matches the card look of RethinkCard; the 18/16 layout margins keep the
    // field off the corners.
    shape.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(shape, m_background);
}

} // namespace corvessa
