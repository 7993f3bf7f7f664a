#pragma once
// A picture of the content package with its caption and credit line ("image" and "figure"
// blocks). A picture that is missing or unreadable gives way to a placeholder that says so; the
// caption and the credit still follow it.
#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace corvessa {

class FittedPicture;

class FigureBlock : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* missingText = "Ilustración no disponible en esta edición";
    static constexpr int maxPictureHeight = 430;
    static constexpr int pictureRadius = 16;

    FigureBlock(const QString& src, const QString& alt, const QString& caption, const std::optional<QString>& credit,
                const QColor& main, QWidget* parent = nullptr);

    // The picture while it is (or may still be) shown; nullptr once the placeholder took its place.
    FittedPicture* picture() const { return m_picture; }
    // The placeholder, once shown.
    QWidget* placeholder() const { return m_placeholder; }
    // True once the picture arrived or the placeholder took its place.
    bool isSettled() const;

private:
    void showPlaceholder();

    QString m_alt;
    QColor m_main;
    QVBoxLayout* m_column;
    FittedPicture* m_picture = nullptr;
    QWidget* m_placeholder = nullptr;
};

} // namespace corvessa
