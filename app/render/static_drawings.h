#pragma once
// The drawings StaticBlock picks from, one per kind of static block. Each returns nullptr when
// its block draws nothing, and throws when a field holds a value of the wrong kind.
#include "lesson/block_fields.h"
#include "render/static_block.h"

#include <QMargins>

class QVBoxLayout;
class QWidget;

namespace corvessa::drawings {

QWidget* heading(const BlockFields& f, const BlockColors& c, QWidget* parent);
QWidget* paragraph(const BlockFields& f, const BlockColors& c, QWidget* parent);
QWidget* list(const BlockFields& f, const BlockColors& c, QWidget* parent);
QWidget* callout(const BlockFields& f, const BlockColors& c, QWidget* parent);
QWidget* quote(const BlockFields& f, const BlockColors& c, QWidget* parent);
QWidget* code(const BlockFields& f, const BlockColors& c, QWidget* parent);
QWidget* table(const BlockFields& f, const BlockColors& c, QWidget* parent);
QWidget* linkCard(const BlockFields& f, const BlockColors& c, QWidget* parent);
QWidget* videoCard(const BlockFields& f, const BlockColors& c, QWidget* parent);
QWidget* readingCard(const BlockFields& f, const BlockColors& c, QWidget* parent);
// Visual blocks. A chart, mind map or formula without usable content shows the fallback view.
QWidget* chart(const BlockFields& f, const BlockColors& c, QWidget* parent);
QWidget* timeline(const BlockFields& f, const BlockColors& c, QWidget* parent);
QWidget* mindmap(const BlockFields& f, const BlockColors& c, QWidget* parent);
QWidget* formula(const BlockFields& f, const BlockColors& c, QWidget* parent);
QWidget* visualExplanation(const BlockFields& f, const BlockColors& c, QWidget* parent);
QWidget* sourceCompare(const BlockFields& f, const BlockColors& c, QWidget* parent);

// A transparent widget with a vertical layout of the given margins and spacing.
QWidget* stack(QWidget* parent, QVBoxLayout** layout, const QMargins& margins = {}, int spacing = 0);

// Asks the platform to open a web address (http or https) in the browser. Any other address is
// not handed over: a notice in from's window says so.
void openAddress(const QString& address, QWidget* from);

} // namespace corvessa::drawings
