/*
 * Builds the widget for one lesson block by reading its "type" string and handing the block to the
 * matching builder, with the widget parented to the caller's parent. Most types go through a
 * constant table of plain function pointers that share one signature. "image" and "figure" are
 * tested first because their builder also needs the reader's credit lookup. A block that is not an
 * object, has no string type, or names a type in neither check is drawn by fallback. A builder's
 * nullptr is passed straight back to the caller.
 */
#include "render/static_block.h"

#include "app_theme.h"
#include "render/block_box.h"
#include "render/figure_block.h"
#include "render/graph_block.h"
#include "render/md_text.h"
#include "render/rethink_card.h"
#include "render/scratchpad_box.h"
#include "render/static_drawings.h"
#include "render/step_reveal.h"

#include <QVBoxLayout>

namespace corvessa {

namespace {

const QColor kFallbackFill(0xF3, 0xF1, 0xEA);
// Fixed hint shown on every argument_builder card, in place of a hint read from the block.
const QString kArgumentHint =
    QStringLiteral("Anticipa la objeción de quien piensa distinto y respóndele con evidencia, no con consignas.");

using Drawing = QWidget* (*)(const BlockFields&, const BlockColors&, QWidget*);

// One row of the dispatch table: the exact type name and the builder used for it.
struct Entry {
    const char* type;
    Drawing draw;
};

QWidget* reflection(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    return new RethinkCard(f.str("prompt"), f.str("hint"), c.main, c.light, parent);
}

QWidget* argumentBuilder(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    return new RethinkCard(f.str("prompt"), kArgumentHint, c.main, c.light, parent);
}

// A missing "rows" field gives 8; the 64-bit value from whole is narrowed to int before it reaches
// the box.
QWidget* scratchpad(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    return new ScratchpadBox(f.str("title"), f.str("placeholder"), int(f.whole("rows", 8)), c.main, c.light, parent);
}

QWidget* stepReveal(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    return new StepReveal(f.block(), c.main, parent);
}

QWidget* graph(const BlockFields& f, const BlockColors&, QWidget* parent) { return GraphBlock::create(f.block(), parent); }

// "image" and "figure" are the same drawing; the credit line comes from the reader.
QWidget* figure(const BlockFields& f, const BlockColors& c, const CreditFor& creditFor, QWidget* parent) {
    const QString src = f.str("src");
    // An empty creditFor is never called; the figure then gets no credit line.
    return new FigureBlock(src, f.str("alt"), f.str("caption"), creditFor ? creditFor(src) : std::nullopt, c.main, parent);
}

// The type names are compared exactly, case included.
constexpr Entry kDrawings[] = {
    {"heading", drawings::heading},
    {"text", drawings::paragraph},
    {"list", drawings::list},
    {"callout", drawings::callout},
    {"quote", drawings::quote},
    {"code", drawings::code},
    {"table", drawings::table},
    {"link", drawings::linkCard},
    {"embed", drawings::videoCard},
    {"reading", drawings::readingCard},
    {"reflection", reflection},
    {"argument_builder", argumentBuilder},
    {"scratchpad", scratchpad},
    {"step_reveal", stepReveal},
    {"chart", drawings::chart},
    {"timeline", drawings::timeline},
    {"mindmap", drawings::mindmap},
    {"formula", drawings::formula},
    {"visual_explanation", drawings::visualExplanation},
    {"source_compare", drawings::sourceCompare},
    {"graph", graph},
};

} // namespace

QWidget* StaticBlock::create(const Json& block, const BlockColors& colors, const CreditFor& creditFor, QWidget* parent) {
    const BlockFields fields(block);
    // A non-object gets end(), so the test below fails and the block goes to fallback.
    const auto type = block.is_object() ? block.find("type") : block.end();
    if (type != block.end() && type->is_string()) {
        const std::string& name = type->get_ref<const std::string&>();
        if (name == "image" || name == "figure") return figure(fields, colors, creditFor, parent);
        // Linear search in table order, where the first exact match wins, so a name listed twice
        // only ever reaches its first entry.
        for (const Entry& e : kDrawings)
            if (name == e.type) return e.draw(fields, colors, parent);
    }
    return fallback(block, parent);
}

QWidget* StaticBlock::fallback(const Json& block, QWidget* parent) {
    BoxLook look;
    look.fill = kFallbackFill;
    look.radius = Radii::chip;
    look.padding = QMargins(14, 10, 14, 10);
    auto* box = new BlockBox(look, parent);
    box->setObjectName(QStringLiteral("BlockFallback"));
    MdStyle s;
    s.size = 13;
    s.color = Palette::secondaryGrey;
    s.lineHeight = 1.45;
    // Small grey 13-size text at line height 1.45 keeps the field dump visually below real blocks.
    box->column()->addWidget(new PlainText(fallbackText(block), s, box));
    return box;
}

} // namespace corvessa
