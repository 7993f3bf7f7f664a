#pragma once
// Small pieces that several catalogue screens share.
#include "app_theme.h"

#include <QString>

class QPushButton;
class QWidget;

namespace corvessa {

class TextLabel;

// Widest column of the list screens; wider windows keep it centred.
constexpr int listColumnWidth = 860;
// Widest column of the home sections.
constexpr int homeColumnWidth = 1180;
// Widest column of the Rutas and Herramientas sections, whose cards run the full width.
constexpr int sectionColumnWidth = 900;

TextLabel* makeText(const QString& text, const QFont& font, const QColor& color, int maxLines = 0, QWidget* parent = nullptr);
// A flat text button in navy (or the given colour), pressed by a click, Space, Enter or Return.
QPushButton* makeTextButton(const QString& text, QWidget* parent = nullptr, const QColor& color = Palette::navy);
// The header box of a list screen: light colour of the area, rounded; the description in ink
// (left out when empty) and, under it, the figures in bold main colour.
QWidget* makeHeaderBox(const AreaStyle& style, const QString& description, const QString& figures, QWidget* parent = nullptr);
// A 1-pixel hairline rule.
QWidget* makeDivider(QWidget* parent = nullptr, bool vertical = false);

} // namespace corvessa
