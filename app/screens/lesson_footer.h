#pragma once
// The last item of the lesson column: buttons to the previous and the next lesson of the course.
// Empty while the neighbours are looked up and when there are none.
#include "data/library.h"

#include <QAbstractButton>
#include <QColor>
#include <functional>
#include <memory>

namespace corvessa {

// A one-line button whose text is cut with an ellipsis: outlined, or filled in a colour.
class FooterButton : public QAbstractButton {
    Q_OBJECT
public:
    FooterButton(const QString& text, bool filled, const QColor& color, Qt::Alignment align, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    bool m_filled;
    QColor m_color;
    Qt::Alignment m_align;
    bool m_hover = false;
};

class LessonFooter : public QWidget {
    Q_OBJECT
public:
    LessonFooter(std::shared_ptr<Library> library, const QString& slug, const QColor& main,
                 std::function<void(std::int64_t)> openLessonId, std::function<bool()> stillShown,
                 QWidget* parent = nullptr);
    FooterButton* previousButton() const { return m_previous; }
    FooterButton* nextButton() const { return m_next; }
    bool isLoaded() const { return m_loaded; }

signals:
    void loaded();

private:
    void lookUp();
    void present(const std::optional<LessonSummary>& previous, const std::optional<LessonSummary>& next);

    std::shared_ptr<Library> m_library;
    QString m_slug;
    QColor m_main;
    std::function<void(std::int64_t)> m_openLessonId;
    std::function<bool()> m_stillShown;
    FooterButton* m_previous = nullptr;
    FooterButton* m_next = nullptr;
    bool m_loaded = false;
};

} // namespace corvessa
