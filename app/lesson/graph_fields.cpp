/*
 * Turns a graph block's JSON into ranges and parsed curves, then serves the drawing side.
 * traceCurve samples one curve into pen-down polylines, graphTicks picks round axis marks for a
 * range, and graphTickText writes one mark. The curves from readGraph already hold parsed
 * functions, and none of these functions keeps state between calls.
 */
#include "lesson/graph_fields.h"

#include "lesson/block_fields.h"

#include <algorithm>
#include <cmath>

namespace corvessa {

// Equal ends would give a zero-width axis, so they fall back to the default: [5, -3] gives {-3,
// 5}, and [2, 2] gives −8 to 8.
GraphRange readRange(const Json& value) {
    if (value.is_array() && value.size() >= 2 && value[0].is_number() && value[1].is_number()) {
        const double a = value[0].get<double>();
        const double b = value[1].get<double>();
        if (a != b) return {std::min(a, b), std::max(a, b)};
    }
    return {};
}

GraphData readGraph(const Json& block) {
    const BlockFields f(block);
    GraphData out;
    out.title = f.str("title");
    out.xLabel = f.str("x_label");
    out.yLabel = f.str("y_label");
    if (block.is_object()) {
        if (auto it = block.find("x_range"); it != block.end()) out.x = readRange(*it);
        if (auto it = block.find("y_range"); it != block.end()) out.y = readRange(*it);
    }
    int position = 0;
    for (const auto& entry : f.list("curves")) {
        if (!entry.is_object()) continue;
        const BlockFields curve(entry);
        const QString expr = curve.str("expr");
        // The slot advances before the parse, so a curve that fails still uses up its colour: with
        // curves A, unparsable B and C, C gets slot 2.
        const int slot = position++ % 4;
        auto fn = parseExpression(expr);
        if (!fn) continue;
        out.curves.push_back({slot, std::move(*fn), curve.has("label") ? curve.str("label") : expr});
    }
    return out;
}

std::vector<std::vector<QPointF>> traceCurve(const GraphFunction& f, const GraphRange& x, const GraphRange& y) {
    std::vector<std::vector<QPointF>> runs;
    const double span = y.max - y.min;
    const double low = y.min - span;
    // With y from −8 to 8, span is 16 and samples are clamped to −24..24, so a curve leaving the
    // view ends one height beyond the edge.
    const double high = y.max + span;
    bool penDown = false;
    bool hasPrevious = false;
    double previous = 0;
    for (int j = 0; j < kGraphSamples; ++j) {
        const double sx = x.min + j * (x.max - x.min) / (kGraphSamples - 1);
        double sy = f(sx);
        if (!std::isfinite(sy)) {
            penDown = false;
            hasPrevious = false;
            continue;
        }
        sy = std::clamp(sy, low, high);
        // The jump is measured after clamping: with span 16, tan going from 24 to −24 differs by
        // 48 > 24, so a new run starts instead of a line through the asymptote.
        if (hasPrevious && std::fabs(sy - previous) > 1.5 * span) penDown = false;
        previous = sy;
        hasPrevious = true;
        if (!penDown) runs.emplace_back();
        runs.back().emplace_back(sx, sy);
        penDown = true;
    }
    return runs;
}

GraphTicks graphTicks(const GraphRange& range) {
    GraphTicks best;
    const double span = range.max - range.min;
    if (!std::isfinite(span) || span <= 0) return best;
    int bestScore = -1;
    const int top = int(std::ceil(std::log10(span)));
    // For −8..8, top is 2, so steps from 0.1 up to 5000 are tried.
    for (int power = top - 3; power <= top + 1; ++power) {
        for (double mantissa : {1.0, 2.0, 2.5, 5.0}) {
            const double step = mantissa * std::pow(10.0, power);
            const double first = std::ceil(range.min / step - 1e-9) * step;
            const int count = int(std::floor((range.max - first) / step + 1e-9)) + 1;
            if (count < 2) continue;
            // In 5..8 and near 6 is best; outside, the nearer to that band the better.
            const int distance = count < 5 ? 5 - count : count > 8 ? count - 8 : 0;
            // For −8..8, step 2 gives 9 ticks and scores 1000 − 100 − 3 = 897. Step 2.5 gives
            // −7.5..7.5, 7 ticks, scores 999 and wins. On a tie the earlier, smaller step is kept.
            const int score = 1000 - 100 * distance - std::abs(count - 6);
            if (score > bestScore) {
                bestScore = score;
                best.step = step;
                best.values.clear();
                for (int k = 0; k < count; ++k) {
                    const double v = first + k * step;
                    best.values.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
                }
            }
        }
    }
    return best;
}

QString graphTickText(double value, double step) {
    if (value == 0) return QStringLiteral("0");
    int decimals = 0;
    // Counts how often the step must be multiplied by 10 to become whole, so 2.5 → 25 gives one
    // decimal and 0.25 gives two, at most six.
    for (double s = step; decimals < 6 && std::abs(s - std::round(s)) > 1e-9 * std::max(1.0, std::abs(s)); s *= 10) ++decimals;
    QString text = QString::number(value, 'f', decimals);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    text.replace(QLatin1Char('-'), QChar(0x2212)); // a real minus sign
    return text;
}

} // namespace corvessa
