#pragma once
// Marking parts of a given text: the lines that hold an error, and the words that answer a prompt
// (optionally sorted into categories). Both are checked once with "Comprobar", then lock.
#include "lesson/activity_input.h"
#include "render/activity_chrome.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace corvessa {

class LessonRun;
class IconView;

namespace activities {

// One line of the error detective, or one word of the highlight: a focusable toggle that paints
// its own box. Its children (icon, text) are laid out inside it.
class MarkButton : public PaintedButton {
    Q_OBJECT
public:
    MarkButton(qreal radius, qreal borderWidth, QWidget* parent = nullptr);
    void setColours(const QColor& fill, const QColor& border);
    QColor fill() const { return m_fill; }
    QColor border() const { return m_border; }
    bool hasHeightForWidth() const override;
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void nextCheckState() override {} // the activity decides what is marked

private:
    qreal m_radius;
    qreal m_borderWidth;
    QColor m_fill = Qt::white;
    QColor m_border;
};

} // namespace activities

class ErrorDetectiveActivity : public QWidget {
    Q_OBJECT
public:
    ErrorDetectiveActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::ErrorDetective& input,
                           QWidget* parent = nullptr);
    QList<activities::MarkButton*> lines() const { return m_lines; }
    activities::CheckButton* checkButton() const { return m_check; }
    const QSet<int>& marked() const { return m_marked; }
    std::optional<bool> verdict() const { return m_verdict; }

    void toggle(int line);
    void check();

private:
    void refresh();

    int m_blockIndex;
    QPointer<LessonRun> m_run;
    QColor m_accent;
    activity::ErrorDetective m_input;
    QSet<int> m_marked;
    QList<activities::MarkButton*> m_lines;
    QList<IconView*> m_boxes;
    QList<activities::WrapText*> m_verdicts; // "No la marcaste"… after checking
    activities::CheckButton* m_check = nullptr;
    std::optional<bool> m_verdict;
    QVBoxLayout* m_column;
};

class HighlightActivity : public QWidget {
    Q_OBJECT
public:
    HighlightActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Highlight& input,
                      QWidget* parent = nullptr);
    QList<activities::MarkButton*> words() const { return m_words; }
    QList<activities::CategoryChip*> chips() const { return m_chips; }
    // The colour that marks words of the category at this index: none is a verdict colour.
    static QColor categoryColour(int index);
    // The category name shown under a word ("" when it carries none).
    QString wordCategory(int word) const;
    activities::CheckButton* checkButton() const { return m_check; }
    QString status() const;
    const QSet<int>& marked() const { return m_marked; }
    const QMap<int, QString>& assigned() const { return m_assigned; }
    QString currentCategory() const { return m_current; }
    std::optional<bool> verdict() const { return m_verdict; }

    void setCurrentCategory(const QString& category);
    void toggle(int word);
    void check();

private:
    void refresh();

    int m_blockIndex;
    QPointer<LessonRun> m_run;
    QColor m_accent;
    activity::Highlight m_input;
    QSet<int> m_marked;
    QMap<int, QString> m_assigned;
    QString m_current;
    QList<activities::MarkButton*> m_words;
    QList<activities::WrapText*> m_wordTexts;
    QList<activities::WrapText*> m_wordCategories; // the category's name under a marked word
    QList<activities::CategoryChip*> m_chips;
    activities::WrapText* m_status = nullptr;
    activities::CheckButton* m_check = nullptr;
    std::optional<bool> m_verdict;
    QVBoxLayout* m_column;
};

} // namespace corvessa
