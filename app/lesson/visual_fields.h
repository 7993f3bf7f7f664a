#pragma once
// What the visual blocks decide without pixels: the rows of a chart and its bar lengths, the
// entries of a timeline and a mind map, the boxes of a formula with their sizes, the items of a
// visual explanation, the sources of a comparison and the picture path of a figure. QtCore only.
//
// Readers follow the block conventions: a present value of the wrong kind where a number, list or
// object is required throws BlockFieldError; "nothing" (std::nullopt) means the block falls back
// to its fallback view or draws nothing, as each reader says.
#include "data/json.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace corvessa {

// ---- Figures ----

// "assets/content/images/" + src without one leading "assets/"; nothing when src is empty.
std::optional<QString> assetPath(const QString& src);
// The key a picture's credit is stored under: src without one leading "assets/".
QString creditKey(const QString& src);

// ---- Chart ----

struct ChartRow {
    QString label;
    double value = 0;
    double fraction = 0; // bar length as a share of the track, 0 to 1
};

struct ChartData {
    QString title;
    std::vector<ChartRow> rows;
    QString source;
};

// Nothing when the chart has no labels, no object in "series" or no values (fallback view).
std::optional<ChartData> readChart(const Json& block);
// Length of a bar for a value on a track width wide, scaled to the largest magnitude.
double barLength(double value, double largestMagnitude, double width);
// A value as the chart writes it: no decimals when whole, one otherwise.
QString chartValueText(double value);

// ---- Timeline ----

struct TimelineEvent {
    QString label;
    QString title;
    QString text;
};

struct TimelineData {
    QString title;
    std::vector<TimelineEvent> events;
};

TimelineData readTimeline(const Json& block);

// ---- Mind map ----

struct MindBranch {
    QString label;
    QStringList children;
};

struct MindMapData {
    QString center;
    std::vector<MindBranch> branches;
};

// Nothing when the central label is empty and there are no branches (fallback view).
std::optional<MindMapData> readMindMap(const Json& block);

// ---- Formula ----

// One box of a typeset formula. Sizes are font sizes and already carry every factor of nesting.
struct MathBox {
    enum class Kind { Text, Row, Frac, Sub, Sup };
    Kind kind = Kind::Text;
    double size = 22;
    QString text;                  // Text
    std::vector<MathBox> children; // Row: the tokens; Frac: num, den; Sub: base, idx; Sup: base, exp
};

inline constexpr double kFormulaSize = 22;
// A token at a size: a fraction, a subscript, a superscript or a text.
MathBox mathToken(const Json& token, double size = kFormulaSize);
// An expression: an object with a "row" list becomes a row of tokens; anything else one token.
MathBox mathExpr(const Json& expression, double size);

struct FormulaData {
    QString title;
    QString caption;
    std::vector<MathBox> tokens; // top level, each drawn by mathToken at 22
};

// Nothing when "math" is not an object or its "row" is absent or empty (fallback view).
std::optional<FormulaData> readFormula(const Json& block);
// The formula as one line of text, for screen readers: a/b, x_i, x^2.
QString mathText(const MathBox& box);

// ---- Visual explanation ----

struct VisualItem {
    QString kind = QStringLiteral("text");
    double size = 1;
    QString content;       // "glyph", else "value", as text
    int count = 1;         // shapes, 1 to 12
    bool circle = false;   // shape "circle"
    QString src;           // for "image"
    std::vector<VisualItem> items; // for "group"
};

struct VisualScene {
    QString caption;
    QString narration;
    std::vector<VisualItem> items;
};

struct VisualExplanationData {
    QString title;
    std::vector<VisualScene> scenes;
};

VisualItem readVisualItem(const Json& item);
VisualExplanationData readVisualExplanation(const Json& block);

// ---- Source comparison ----

struct SourceEntry {
    QString label;
    QString text;
};

struct SourceCompareData {
    QString title;
    QString prompt;
    std::vector<SourceEntry> sources;
    QString caption;
};

// Nothing when no source with text is left (the block then takes no space).
std::optional<SourceCompareData> readSourceCompare(const Json& block);

} // namespace corvessa
