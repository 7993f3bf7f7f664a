/*
 * Builds a rounded, tinted card holding an icon header, a Markdown prompt, a WritingField for the
 * answer and, only when a hint text is given, a button that shows and hides that hint. The card
 * keeps its state in m_hintShown. toggleHint flips it and rewrites the button's label and icon
 * through setAccentTextButton, the same helper accentTextButton uses to create the button.
 * paintEvent only fills the rounded background; the child widgets draw everything else.
 */
#include "render/rethink_card.h"

#include "app_theme.h"
#include "render/block_box.h"
#include "lesson/markdown.h"
#include "render/md_text.h"
#include "render/writing_field.h"
#include "ui/icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvessa {

namespace {
constexpr qreal kRadius = 16;
} // namespace

// The hover tint is the accent at 8 % alpha. The Maximum/Fixed size policy keeps the button no
// wider than its content.
QPushButton* accentTextButton(const QString& text, const QString& icon, const QColor& accent, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(fontPx(14.5, QFont::DemiBold));
    b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; border-radius: 8px;"
                                    " padding: 6px 10px 6px 6px; text-align: left; }"
                                    "QPushButton:hover { background: %2; }")
                         .arg(hex(accent), hex(withAlpha(accent, 0.08))));
    b->setIconSize(QSize(18, 18));
    setAccentTextButton(b, text, icon, accent);
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return b;
}

// Text, icon and accessible name change together, so a screen reader announces the label as it
// currently reads.
void setAccentTextButton(QPushButton* button, const QString& text, const QString& icon, const QColor& accent) {
    button->setText(text);
    button->setIcon(icons::icon(icon, accent));
    button->setAccessibleName(text);
}

RethinkCard::RethinkCard(const QString& prompt, const QString& hint, const QColor& accent, const QColor& background,
                         QWidget* parent)
    : QWidget(parent), m_accent(accent), m_background(background) {
    setObjectName(QStringLiteral("RethinkCard"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(18, 16, 18, 16);
    v->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new IconView(QStringLiteral("edit_note"), 22, accent, false, this), 0, Qt::AlignVCenter);
    MdStyle headerStyle;
    headerStyle.size = 15.5;
    headerStyle.weight = QFont::Bold;
    headerStyle.color = accent;
    header->addWidget(new PlainText(QStringLiteral("Para pensar y escribir"), headerStyle, this), 1, Qt::AlignVCenter);
    v->addLayout(header);

    v->addSpacing(8);
    v->addWidget(new MdText(prompt, MdStyle::body(), this));
    v->addSpacing(12);
    m_field = new WritingField(QStringLiteral("Escribe aquí tu respuesta…"), 3, 8, this);
    // The accessible name carries the prompt as plain text, without Markdown markup, so the field
    // is announced with its question.
    m_field->setAccessibleName(QStringLiteral("Tu respuesta: ") + mdPlainText(prompt));
    v->addWidget(m_field);

    // The hint button, the hint label and the connection exist only with a hint, which is why
    // toggleHint can use m_hint and m_hintButton without null checks.
    if (!hint.isEmpty()) {
        v->addSpacing(6);
        m_hintButton = accentTextButton(QStringLiteral("Ver una pista"), QStringLiteral("lightbulb"), accent, this);
        m_hintButton->setObjectName(QStringLiteral("HintButton"));
        v->addWidget(m_hintButton, 0, Qt::AlignLeft);
        MdStyle hintStyle = MdStyle::body(15.5);
        hintStyle.color = Palette::secondaryGrey;
        hintStyle.lineHeight = 1.5;
        m_hint = new PlainText(hint, hintStyle, this);
        // The hint starts hidden to match m_hintShown being false.
        m_hint->hide();
        v->addSpacing(2);
        v->addWidget(m_hint);
        connect(m_hintButton, &QPushButton::clicked, this, &RethinkCard::toggleHint);
    }
}

void RethinkCard::toggleHint() {
    m_hintShown = !m_hintShown;
    m_hint->setVisible(m_hintShown);
    if (m_hintShown) setAccentTextButton(m_hintButton, QStringLiteral("Ocultar pista"), QStringLiteral("visibility_off"), m_accent);
    else setAccentTextButton(m_hintButton, QStringLiteral("Ver una pista"), QStringLiteral("lightbulb"), m_accent);
}

void RethinkCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The layout margins of 18 and 16 keep the children clear of the 16-pixel corner radius.
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.fillPath(shape, m_background);
}

} // namespace corvessa
