#pragma once
// The flat bar at the top of a screen: back button, title, actions on the right.
#include <QWidget>
#include <functional>

class QLabel;
class QHBoxLayout;
class QToolButton;

namespace corvessa {

class AppBar : public QWidget {
    Q_OBJECT
public:
    explicit AppBar(const QString& title, bool showBack = true, QWidget* parent = nullptr);
    void setTitle(const QString& title);
    QString title() const;
    // On a screen whose page has no title of its own, the bar's title is the screen's level-1
    // heading: a reader stops on it between Back and the page, and a push puts the focus there.
    void makeTitleHeading();
    QLabel* titleLabel() const { return m_title; }
    QToolButton* addAction(const QString& iconName, const QString& tooltip, std::function<void()> onClick);
    // Places any widget among the actions.
    void addWidget(QWidget* w);
    QToolButton* backButton() const { return m_back; }

private:
    QLabel* m_title;
    QHBoxLayout* m_actions;
    QToolButton* m_back = nullptr;
};

// A round icon button used in bars and cards.
QToolButton* makeIconButton(const QString& iconName, const QString& tooltip, const QColor& color, QWidget* parent = nullptr,
                            int iconSize = 22);

} // namespace corvessa
