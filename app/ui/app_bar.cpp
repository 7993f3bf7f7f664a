/*
 * Builds the flat bar at the top of a screen and the round icon buttons that bars and cards share.
 * The constructor lays out an optional back button, the title label and a stretch, then a nested
 * row that addAction and addWidget append to, so actions sit at the right edge in the order added.
 * The back button asks the NavStack found from the bar to go back, and does nothing when none is
 * found. setTitle keeps the label's text and its accessible name in step.
 */
#include "ui/app_bar.h"

#include "app_theme.h"
#include "ui/accessibility.h"
#include "ui/icon.h"
#include "ui/nav_stack.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace corvessa {

QToolButton* makeIconButton(const QString& iconName, const QString& tooltip, const QColor& color, QWidget* parent,
                            int iconSize) {
    auto* b = new QToolButton(parent);
    b->setIcon(icons::icon(iconName, color));
    b->setIconSize(QSize(iconSize, iconSize));
    b->setToolTip(tooltip);
    // The button shows only an icon, so the tooltip is also its accessible name, the name a reader
    // announces.
    b->setAccessibleName(tooltip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    // The button is a fixed square of iconSize + 18 pixels with a corner radius of half that, so
    // it is round: with the default 22 it is 40 pixels wide with radius 20, which also goes into
    // focusRadius.
    b->setFixedSize(iconSize + 18, iconSize + 18);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: %1px; background: transparent; }"
                                    "QToolButton:hover { background: rgba(29,36,41,0.07); }")
                         .arg((iconSize + 18) / 2));
    b->setProperty("focusRadius", (iconSize + 18) / 2);
    return b;
}

AppBar::AppBar(const QString& title, bool showBack, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("AppBar"));
    setStyleSheet(QStringLiteral("#AppBar { background: %1; }").arg(hex(Palette::page)));
    setFixedHeight(60);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Gap::s, 0, Gap::m, 0);
    row->setSpacing(Gap::xs);
    if (showBack) {
        m_back = makeIconButton(QStringLiteral("arrow_back"), QStringLiteral("Volver"), Palette::ink, this);
        connect(m_back, &QToolButton::clicked, this, [this] {
            if (auto* stack = NavStack::of(this)) stack->goBack();
        });
        row->addWidget(m_back);
    } else {
        // Without a back button, this spacing keeps the title off the bare left margin.
        row->addSpacing(Gap::s);
    }
    m_title = new QLabel(title, this);
    m_title->setFont(TextStyles::font(19, QFont::DemiBold));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(hex(Palette::ink)));
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAccessibleName(title);
    // As tall and wide as its words, so a focus ring hugs them instead of the whole bar.
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_actions = new QHBoxLayout;
    m_actions->setSpacing(Gap::xs);
    row->addLayout(m_actions);
}

void AppBar::setTitle(const QString& title) {
    m_title->setText(title);
    // The accessible name was set from the old title, so it is renewed here or a reader would keep
    // saying the old one.
    m_title->setAccessibleName(title);
}

void AppBar::makeTitleHeading() { access::makeReadable(m_title, 1); }
QString AppBar::title() const { return m_title->text(); }

QToolButton* AppBar::addAction(const QString& iconName, const QString& tooltip, std::function<void()> onClick) {
    auto* b = makeIconButton(iconName, tooltip, Palette::ink, this);
    // The callback is held by this connection, which lasts as long as both the button and the bar.
    connect(b, &QToolButton::clicked, this, [onClick] { onClick(); });
    m_actions->addWidget(b);
    return b;
}

// The widget goes after any actions already added and gets none of makeIconButton's sizing or
// styling.
void AppBar::addWidget(QWidget* w) { m_actions->addWidget(w); }

} // namespace corvessa
