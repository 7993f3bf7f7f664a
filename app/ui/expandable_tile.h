#pragma once
// A card with a title and subtitle that opens to show more below them. The body is built the
// first time the tile opens, so long lists of tiles stay cheap. The header is one button:
// Tab reaches it, a click, Enter or Space opens or closes it.
#include "ui/card.h"

#include <functional>

class QVBoxLayout;

namespace corvessa {

class IconView;
class TextLabel;

class ExpandableTile : public QWidget {
    Q_OBJECT
public:
    ExpandableTile(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
    // Fills the body when the tile first opens.
    void setBodyBuilder(std::function<void(QVBoxLayout*)> build);
    void setExpanded(bool on);
    bool isExpanded() const { return m_expanded; }
    QString title() const;
    QString subtitle() const;
    Card* header() const { return m_header; }
    QWidget* body() const { return m_body; }

signals:
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Card* m_header;
    TextLabel* m_title;
    TextLabel* m_subtitle;
    IconView* m_chevron;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
    std::function<void(QVBoxLayout*)> m_build;
    bool m_built = false;
    bool m_expanded = false;
};

} // namespace corvessa
