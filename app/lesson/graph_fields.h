#pragma once
// What a function graph decides without pixels: its ranges, its curves (parsed once, with their
// colour slots) and the polylines a curve is drawn with. QtCore only.
#include "data/json.h"
#include "lesson/graph_expression.h"

#include <QPointF>
#include <QString>
#include <vector>

namespace corvessa {

struct GraphRange {
    double min = -8;
    double max = 8;
    bool operator==(const GraphRange&) const = default;
};

// Two different numbers as the first two entries of a list, smaller first; −8 to 8 otherwise.
GraphRange readRange(const Json& value);

struct GraphCurve {
    int colorIndex = 0; // position among the object entries of "curves", dropped ones counted, mod 4
    GraphFunction function;
    QString label;
};

struct GraphData {
    QString title;
    std::vector<GraphCurve> curves; // only those whose formula parses
    GraphRange x;
    GraphRange y;
    QString xLabel;
    QString yLabel;
};

// Reads the block and parses every formula once; curves that do not parse are left out.
GraphData readGraph(const Json& block);

inline constexpr int kGraphSamples = 321;

// The pieces of a curve between pen lifts, in graph units (x, and y clamped to one visible height
// beyond each edge). A sample that is not a number or is infinite lifts the pen, and so does a
// jump of more than 1.5 visible heights between neighbours (an asymptote).
std::vector<std::vector<QPointF>> traceCurve(const GraphFunction& f, const GraphRange& x, const GraphRange& y);

// The marks of an axis: round values (1, 2, 2.5 or 5 times a power of ten apart) inside the
// range, five to eight of them where the range allows, as near six as possible.
struct GraphTicks {
    double step = 1;
    std::vector<double> values;
};
GraphTicks graphTicks(const GraphRange& range);
// A tick's number as people here write it: a decimal comma, only the decimals the step needs.
QString graphTickText(double value, double step);

} // namespace corvessa
