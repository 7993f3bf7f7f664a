#pragma once
// Draws every block of the static types: text-like blocks here and in the files next to this
// one, and the interactive study cards. The visual blocks, figures and graphs have their own units.
#include "data/json.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace corvessa {

// The reader's credit line for an image source (may be nothing).
using CreditFor = std::function<std::optional<QString>(const QString& src)>;

struct BlockColors {
    QColor main;
    QColor light;
};

class StaticBlock {
public:
    // The drawing of the block, or nullptr when it draws nothing (it then takes no space).
    // Throws when a field holds a value of the wrong kind; the reader shows the placeholder.
    static QWidget* create(const Json& block, const BlockColors& colors, const CreditFor& creditFor, QWidget* parent);
    // Every field but "type", in small grey text inside a pale beige box.
    static QWidget* fallback(const Json& block, QWidget* parent);
};

} // namespace corvessa
