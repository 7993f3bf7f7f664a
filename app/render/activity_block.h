#pragma once
// The interactive blocks of a lesson: activities and games. The reader hands every block that is
// neither static nor "checkpoint" to create().
#include "data/json.h"

#include <QColor>

class QWidget;

namespace corvessa {

class LessonRun;

class ActivityBlock {
public:
    // The framed activity for block, or nullptr when the block draws nothing (unknown type, too
    // little content). blockIndex is the block's place in the assembled block list: results are
    // reported to run under it. main is the area's main colour (accent), light its light colour
    // (frame). Throws when a key read as a list holds another kind; the reader then shows the
    // block placeholder.
    static QWidget* create(const Json& block, int blockIndex, LessonRun* run, const QColor& main, const QColor& light,
                           QWidget* parent);
};

} // namespace corvessa
