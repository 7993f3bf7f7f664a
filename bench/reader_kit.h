#pragma once
// What the lesson benchmarks share: the shipped package loaded into a database of their own, a
// lesson made from a document, and the time from building a reader to its first frame.
#include "data/library.h"
#include "data/models.h"

#include <QString>
#include <memory>

namespace readerkit {

// The shipped package seeded into a database in `folder`; null (with a message) when it fails.
std::shared_ptr<corvessa::Library> loadShipped(const QString& folder, const char* who);
corvessa::Lesson lessonOf(const QString& slug, corvessa::Json payload);
// Milliseconds from building a reader of the lesson, drawn in the area's colours at 1240×860, to
// its first frame.
double firstFrameMs(const std::shared_ptr<corvessa::Library>& library, const corvessa::Lesson& lesson, const QString& area);

} // namespace readerkit
