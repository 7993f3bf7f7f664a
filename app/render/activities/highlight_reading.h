#pragma once
// A text shown word by word in a page-coloured box when a highlight block names no words to mark:
// nothing to answer and nothing reported.
#include "lesson/activity_input.h"

#include <QWidget>

namespace corvessa {

class HighlightReading : public QWidget {
    Q_OBJECT
public:
    HighlightReading(const QColor& accent, const activity::HighlightReading& input, QWidget* parent = nullptr);
};

} // namespace corvessa
