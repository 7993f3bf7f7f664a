/*
 * Reads glyph outlines and metrics from sfnt font bytes, either quadratic outlines from the glyf
 * and loca tables or Type 2 charstrings from a CFF table. The constructor finds the tables, picks
 * a Unicode character map subtable and reads the header values; every stored table is a
 * QByteArrayView into the caller's bytes, which must therefore outlive the font. glyphIndex maps a
 * code point through that subtable, advance reads the horizontal metrics, and outline builds a
 * QPainterPath through addGlyph. addGlyph runs the Charstring interpreter for CFF fonts, and
 * otherwise decodes simple glyphs into contours or walks composite glyphs recursively.
 */
#include "ui/glyph_outline.h"

#include <QTransform>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace corvessa {

namespace {

// Every read is checked against the end of its table: a damaged file yields no glyph, never a
// read outside the mapping.
bool fits(QByteArrayView d, qsizetype at, qsizetype n) { return at >= 0 && n >= 0 && at <= d.size() && n <= d.size() - at; }
// Big-endian reads that give 0 when out of range, so a short table reads as zeros instead of
// failing.
quint16 u16(QByteArrayView d, qsizetype at) { return fits(d, at, 2) ? qFromBigEndian<quint16>(d.data() + at) : 0; }
qint16 i16(QByteArrayView d, qsizetype at) { return qint16(u16(d, at)); }
quint32 u32(QByteArrayView d, qsizetype at) { return fits(d, at, 4) ? qFromBigEndian<quint32>(d.data() + at) : 0; }
// A signed 2.14 fixed-point value: 16384 is 1.0 and 8192 is 0.5.
qreal f2dot14(QByteArrayView d, qsizetype at) { return i16(d, at) / 16384.0; }

constexpr quint32 tag(const char (&t)[5]) {
    // Packs four characters big-endian, as tags are stored in the table directory; the CFF tag
    // carries a trailing space.
    return (quint32(quint8(t[0])) << 24) | (quint32(quint8(t[1])) << 16) | (quint32(quint8(t[2])) << 8) | quint8(t[3]);
}

QByteArrayView table(QByteArrayView sfnt, quint32 wanted) {
    // The table count sits at offset 4, and the 16-byte records begin at 12 and hold tag,
    // checksum, offset and length; the checksum is never read.
    const int count = u16(sfnt, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (!fits(sfnt, record, 16)) break;
        if (u32(sfnt, record) != wanted) continue;
        const quint32 offset = u32(sfnt, record + 8), length = u32(sfnt, record + 12);
        // A table whose offset and length run past the data is treated as missing.
        return fits(sfnt, offset, length) ? sfnt.sliced(offset, length) : QByteArrayView();
    }
    return {};
}

// The Unicode subtable of the character map: the full-range one (format 12) where there is one,
// otherwise the basic-plane one (format 4).
QByteArrayView unicodeSubtable(QByteArrayView cmap) {
    QByteArrayView basic;
    const int count = u16(cmap, 2);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 4 + 8 * qsizetype(i);
        if (!fits(cmap, record, 8)) break;
        const quint16 platform = u16(cmap, record), encoding = u16(cmap, record + 2);
        const quint32 offset = u32(cmap, record + 4);
        // Only these platform and encoding pairs are read as Unicode; any other record is skipped.
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode || !fits(cmap, offset, 4)) continue;
        // Sliced to the end of the map rather than to the subtable's length, so reads stay bounded
        // by the cmap table.
        const QByteArrayView sub = cmap.sliced(offset);
        const quint16 format = u16(sub, 0);
        // A format-12 subtable wins at once; only the first format-4 one is kept as a fallback.
        if (format == 12 && fits(sub, 0, 16)) return sub;
        if (format == 4 && basic.isEmpty()) basic = sub;
    }
    return basic;
}

quint32 lookupFormat4(QByteArrayView sub, char32_t c) {
    // This format covers only code points up to 0xFFFF.
    if (c > 0xFFFF) return 0;
    const int segments = u16(sub, 6) / 2;
    // The end codes start at 14; a 2-byte pad follows them, then the start codes, deltas and range
    // offsets, each 2 bytes per segment.
    const qsizetype ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                    rangeOffsets = deltas + 2 * segments;
    if (!fits(sub, rangeOffsets, 2 * qsizetype(segments))) return 0;
    int lo = 0, hi = segments; // the first segment whose end is at or after c
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (u16(sub, ends + 2 * mid) < c) lo = mid + 1;
        else hi = mid;
    }
    if (lo == segments) return 0;
    const quint16 start = u16(sub, starts + 2 * lo);
    if (c < start) return 0;
    const quint16 delta = u16(sub, deltas + 2 * lo);
    const qsizetype rangeAt = rangeOffsets + 2 * lo;
    const quint16 range = u16(sub, rangeAt);
    // The sum wraps at 16 bits: start 65 with a stored delta of 65507 maps code point 65 to (65 +
    // 65507) mod 65536 = 36.
    if (range == 0) return quint16(c + delta);
    // A range offset counts bytes from its own position in the table, hence rangeAt as the base.
    const quint16 glyph = u16(sub, rangeAt + range + 2 * qsizetype(c - start));
    // A 0 read from the glyph array stays the missing glyph and takes no delta.
    return glyph == 0 ? 0 : quint16(glyph + delta);
}

quint32 lookupFormat12(QByteArrayView sub, char32_t c) {
    // Group count at 12; groups start at 16, 12 bytes each: first code point, last code point,
    // first glyph.
    const quint32 groups = u32(sub, 12);
    if (!fits(sub, 16, qsizetype(groups) * 12)) return 0;
    quint32 lo = 0, hi = groups;
    while (lo < hi) {
        const quint32 mid = (lo + hi) / 2;
        const qsizetype at = 16 + qsizetype(mid) * 12;
        if (u32(sub, at + 4) < c) lo = mid + 1;
        else hi = mid;
    }
    if (lo == groups) return 0;
    const qsizetype at = 16 + qsizetype(lo) * 12;
    const quint32 first = u32(sub, at);
    // Glyphs run on within a group: first 65 with glyph 10 maps code point 67 to 12.
    return c < first ? 0 : u32(sub, at + 8) + (c - first);
}

// One closed contour of quadratic pieces: two off-curve points in a row imply an on-curve point
// halfway between them, and a contour may start off the curve.
void addContour(QPainterPath& path, const QPointF* points, const quint8* onCurve, int n) {
    if (n <= 0) return;
    // The contour starts at its first on-curve point, and the walk then covers the other n - 1
    // points, wrapping round to those before it.
    int first = -1;
    for (int k = 0; k < n && first < 0; ++k)
        if (onCurve[k]) first = k;
    QPointF start;
    int from, count;
    if (first >= 0) {
        start = points[first];
        from = first + 1;
        count = n - 1;
    } else {
        // With no point on the curve, the start is the implied midpoint between the last and first
        // points, and all n points are walked.
        start = (points[n - 1] + points[0]) / 2.0;
        from = 0;
        count = n;
    }
    path.moveTo(start);
    bool pending = false;
    QPointF control;
    for (int i = 0; i < count; ++i) {
        const int k = (from + i) % n;
        if (onCurve[k]) {
            if (pending) path.quadTo(control, points[k]);
            else path.lineTo(points[k]);
            pending = false;
        } else {
            // Two off-curve points in a row: the curve ends at their midpoint, and the new point
            // becomes the next control.
            if (pending) path.quadTo(control, (control + points[k]) / 2.0);
            control = points[k];
            pending = true;
        }
    }
    // A curve still open at the end closes onto the start point; otherwise closeSubpath() adds the
    // straight closing edge.
    if (pending) path.quadTo(control, start);
    path.closeSubpath();
}

bool addSimpleGlyph(QPainterPath& path, QByteArrayView g, int contours, const QTransform& at) {
    const qsizetype endsAt = 10;
    // Covers every contour end plus the instruction length that follows them.
    if (!fits(g, endsAt, 2 * qsizetype(contours) + 2)) return false;
    std::vector<int> ends(static_cast<size_t>(contours));
    for (int i = 0; i < contours; ++i) {
        ends[size_t(i)] = u16(g, endsAt + 2 * i);
        // Ends must not decrease; equal ends leave an empty contour, which addContour skips.
        if (i > 0 && ends[size_t(i)] < ends[size_t(i - 1)]) return false;
    }
    const int points = contours > 0 ? ends.back() + 1 : 0;
    qsizetype at0 = endsAt + 2 * qsizetype(contours);
    at0 += 2 + u16(g, at0); // the hinting instructions, not used
    std::vector<quint8> flags;
    flags.reserve(size_t(points));
    qsizetype p = at0;
    // Flag bit 0x08 means the next byte repeats the flag that many extra times, so flag f with
    // repeat 2 yields three points.
    while (int(flags.size()) < points) {
        if (!fits(g, p, 1)) return false;
        const quint8 f = quint8(g[p++]);
        int repeat = 0;
        if (f & 0x08) {
            if (!fits(g, p, 1)) return false;
            repeat = quint8(g[p++]);
        }
        for (int r = 0; r <= repeat && int(flags.size()) < points; ++r) flags.push_back(f);
    }
    // The coordinates: each a delta from the point before, one byte (with its sign in a flag) or
    // two, or no change.
    std::vector<QPointF> xy(static_cast<size_t>(points));
    for (int axis = 0; axis < 2; ++axis) {
        const quint8 shortBit = axis == 0 ? 0x02 : 0x04, sameBit = axis == 0 ? 0x10 : 0x20;
        int value = 0;
        for (int i = 0; i < points; ++i) {
            const quint8 f = flags[size_t(i)];
            // A one-byte delta takes its sign from the second bit, which is set for positive.
            if (f & shortBit) {
                if (!fits(g, p, 1)) return false;
                const int d = quint8(g[p++]);
                value += (f & sameBit) ? d : -d;
            } else if (!(f & sameBit)) {
                if (!fits(g, p, 2)) return false;
                value += i16(g, p);
                p += 2;
            }
            if (axis == 0) xy[size_t(i)].setX(value);
            else xy[size_t(i)].setY(value);
        }
    }
    for (int i = 0; i < points; ++i) {
        // The transform applies to font-unit points before contours are built, so composite
        // offsets and scales carry through.
        xy[size_t(i)] = at.map(xy[size_t(i)]);
        flags[size_t(i)] &= 0x01; // from here on: whether the point is on the curve
    }
    int begin = 0;
    // Each contour runs from the point after the previous end to its own end.
    for (int end : ends) {
        addContour(path, xy.data() + begin, flags.data() + begin, end - begin + 1);
        begin = end + 1;
    }
    return true;
}

} // namespace

// --- Compact outlines ---------------------------------------------------------------------------

namespace {

// Reads an INDEX: a 2-byte count, a byte giving offset size, count + 1 offsets, then the data.
OutlineFont::CffIndex readIndex(QByteArrayView cff, qsizetype at) {
    OutlineFont::CffIndex index;
    index.cff = cff;
    if (!fits(cff, at, 2)) return index; // end stays 0: no index here
    const int count = u16(cff, at);
    if (count == 0) {
        // An empty INDEX is only its count, so the next structure begins 2 bytes on.
        index.end = at + 2;
        return index;
    }
    if (!fits(cff, at + 2, 1)) return index;
    const int offSize = quint8(cff[at + 2]);
    // Offsets of 1 to 4 bytes are accepted, and all count + 1 must fit before any is read.
    if (offSize < 1 || offSize > 4 || !fits(cff, at + 3, qsizetype(count + 1) * offSize)) return index;
    index.count = count;
    index.offSize = offSize;
    index.offsetsAt = at + 3;
    const qsizetype end = index.dataBase() + index.offset(count);
    if (end > cff.size()) {
        // Data running past the end makes the index empty, and end stays 0.
        index.count = 0;
        return index;
    }
    index.end = end;
    return index;
}


// A dictionary's operands before each operator; only whole-number operands are kept (the
// entries read here are offsets and sizes), reals are skipped.
template <typename Entry>
void readDict(QByteArrayView dict, Entry entry) {
    std::vector<qint64> operands;
    qsizetype p = 0;
    while (p < dict.size()) {
        const int b = quint8(dict[p]);
        // Values up to 21 are operators; 12 escapes to a second byte, stored as 1200 plus that
        // byte.
        if (b <= 21) {
            int op = b;
            if (b == 12) {
                if (!fits(dict, p + 1, 1)) return;
                op = 1200 + quint8(dict[p + 1]);
                ++p;
            }
            ++p;
            entry(op, operands);
            operands.clear();
        } else if (b == 28) {
            // Operand byte 28 carries a 16-bit signed value and 29 a 32-bit one.
            operands.push_back(i16(dict, p + 1));
            p += 3;
        } else if (b == 29) {
            operands.push_back(qint32(u32(dict, p + 1)));
            p += 5;
        } else if (b == 30) {
            ++p;
            while (p < dict.size()) {
                const int nibbles = quint8(dict[p++]);
                if ((nibbles & 0x0F) == 0x0F || (nibbles >> 4) == 0x0F) break;
            }
            operands.push_back(0);
        } else if (b >= 32 && b <= 246) {
            operands.push_back(b - 139);
            ++p;
        } else if (b >= 247 && b <= 254) {
            if (!fits(dict, p + 1, 1)) return;
            const int w = quint8(dict[p + 1]);
            // Two-byte forms: 247 followed by 0 gives 108, and 251 followed by 0 gives -108.
            operands.push_back(b <= 250 ? (b - 247) * 256 + w + 108 : -(b - 251) * 256 - w - 108);
            p += 2;
        } else {
            // Any other byte stops the read; entries already passed to the callback stay applied.
            return; // not a dictionary
        }
    }
}

// Subroutine numbers are stored minus this bias: with 1000 local subroutines the bias is 107, so
// operand -107 calls subroutine 0.
int subrBias(int count) { return count < 1240 ? 107 : count < 33900 ? 1131 : 32768; }

// Runs a glyph's charstring (Type 2) into a path. Hints only count stems (the hint masks' sizes
// follow from them); the advance comes from the horizontal metrics, so a leading width is dropped.
class Charstring {
public:
    Charstring(const OutlineFont::CffIndex& global, const OutlineFont::CffIndex& local, const QTransform& at)
        : m_global(global), m_local(local), m_at(at) {}

    bool run(QByteArrayView code) {
        const Flow end = interpret(code, 0);
        closeContour();
        // The last contour is closed even after a failure; the caller then drops the whole path.
        return end != Flow::Fail;
    }
    const QPainterPath& path() const { return m_path; }

private:
    enum class Flow { Next, Return, End, Fail };

    void closeContour() {
        if (m_open) m_path.closeSubpath();
        m_open = false;
    }
    void moveBy(qreal dx, qreal dy) {
        // Each move closes the contour before it, and the current point keeps accumulating across
        // contours.
        closeContour();
        m_pt += QPointF(dx, dy);
        m_path.moveTo(m_at.map(m_pt));
        m_open = true;
    }
    void lineBy(qreal dx, qreal dy) {
        m_pt += QPointF(dx, dy);
        m_path.lineTo(m_at.map(m_pt));
    }
    void curveBy(qreal dx1, qreal dy1, qreal dx2, qreal dy2, qreal dx3, qreal dy3) {
        const QPointF c1 = m_pt + QPointF(dx1, dy1), c2 = c1 + QPointF(dx2, dy2);
        m_pt = c2 + QPointF(dx3, dy3);
        m_path.cubicTo(m_at.map(c1), m_at.map(c2), m_at.map(m_pt));
    }
    // The first operator that clears the stack may carry the glyph's width before its operands.
    void dropWidth(bool present) {
        // Only the first stack-clearing operator can hold the width, and later ones never drop a
        // value.
        if (!m_widthSeen && present && !m_stack.empty()) m_stack.erase(m_stack.begin());
        m_widthSeen = true;
    }
    // Curves whose tangents alternate between horizontal and vertical.
    void alternating(bool horizontal) {
        const size_t n = m_stack.size();
        const auto& a = m_stack;
        for (size_t i = 0; i + 4 <= n;) {
            // Each curve takes four values; when exactly five remain, the fifth gives the last
            // curve's final offset along the other axis.
            const bool last = n - i == 5;
            if (horizontal) curveBy(a[i], 0, a[i + 1], a[i + 2], last ? a[i + 4] : 0, a[i + 3]);
            else curveBy(0, a[i], a[i + 1], a[i + 2], a[i + 3], last ? a[i + 4] : 0);
            i += last ? 5 : 4;
            horizontal = !horizontal;
        }
    }

    Flow interpret(QByteArrayView code, int depth) {
        auto& st = m_stack;
        qsizetype p = 0;
        while (p < code.size()) {
            const int b = quint8(code[p++]);
            // Bytes from 32 up, and 28, are operands; 255 starts a 16.16 fixed-point value.
            if (b >= 32 || b == 28) { // an operand
                qreal v;
                if (b == 28) {
                    if (!fits(code, p, 2)) return Flow::Fail;
                    v = i16(code, p);
                    p += 2;
                } else if (b <= 246) {
                    // Byte 139 is 0, 32 is -107 and 246 is 107.
                    v = b - 139;
                } else if (b <= 254) {
                    if (!fits(code, p, 1)) return Flow::Fail;
                    const int w = quint8(code[p++]);
                    v = b <= 250 ? (b - 247) * 256 + w + 108 : -(b - 251) * 256 - w - 108;
                } else {
                    if (!fits(code, p, 4)) return Flow::Fail;
                    v = qint32(u32(code, p)) / 65536.0;
                    p += 4;
                }
                if (st.size() >= 48) return Flow::Fail; // the format's stack limit
                st.push_back(v);
                continue;
            }
            const size_t n = st.size();
            switch (b) {
            case 1: case 3: case 18: case 23: // stems
                // An odd operand count means a width comes first.
                dropWidth(n % 2 == 1);
                m_stems += int(st.size() / 2);
                st.clear();
                break;
            case 19: case 20: // hint and counter masks, after any vertical stems given with them
                dropWidth(n % 2 == 1);
                m_stems += int(st.size() / 2);
                st.clear();
                // The mask follows the operator, one bit per stem counted so far: 10 stems take 2
                // bytes.
                p += (m_stems + 7) / 8;
                break;
            case 21: // rmoveto
                // rmoveto takes two values, and hmoveto and vmoveto one, so one extra value is the
                // width.
                dropWidth(n > 2);
                if (st.size() < 2) return Flow::Fail;
                moveBy(st[0], st[1]);
                st.clear();
                break;
            case 22: case 4: // hmoveto, vmoveto
                dropWidth(n > 1);
                if (st.empty()) return Flow::Fail;
                moveBy(b == 22 ? st[0] : 0, b == 22 ? 0 : st[0]);
                st.clear();
                break;
            case 5: // rlineto
                for (size_t i = 0; i + 2 <= n; i += 2) lineBy(st[i], st[i + 1]);
                st.clear();
                break;
            case 6: case 7: { // hlineto, vlineto: alternating
                bool horizontal = b == 6;
                // Each value moves along one axis, and the axis alternates from the one the
                // operator names.
                for (size_t i = 0; i < n; ++i, horizontal = !horizontal) lineBy(horizontal ? st[i] : 0, horizontal ? 0 : st[i]);
                st.clear();
                break;
            }
            case 8: // rrcurveto
                for (size_t i = 0; i + 6 <= n; i += 6) curveBy(st[i], st[i + 1], st[i + 2], st[i + 3], st[i + 4], st[i + 5]);
                st.clear();
                break;
            case 24: { // rcurveline
                size_t i = 0;
                // Curves run while at least eight values remain, which leaves the last two for the
                // closing line.
                for (; i + 8 <= n; i += 6) curveBy(st[i], st[i + 1], st[i + 2], st[i + 3], st[i + 4], st[i + 5]);
                if (i + 2 <= n) lineBy(st[i], st[i + 1]);
                st.clear();
                break;
            }
            case 25: { // rlinecurve
                size_t i = 0;
                // Lines run while eight or more remain; the last six make the closing curve.
                for (; i + 8 <= n; i += 2) lineBy(st[i], st[i + 1]);
                if (i + 6 <= n) curveBy(st[i], st[i + 1], st[i + 2], st[i + 3], st[i + 4], st[i + 5]);
                st.clear();
                break;
            }
            case 26: case 27: { // vvcurveto, hhcurveto
                size_t i = 0;
                qreal across = 0;
                // An odd leading value offsets only the first curve across its main direction.
                if (n % 4 == 1) across = st[i++];
                for (; i + 4 <= n; i += 4, across = 0) {
                    if (b == 26) curveBy(across, st[i], st[i + 1], st[i + 2], 0, st[i + 3]);
                    else curveBy(st[i], across, st[i + 1], st[i + 2], st[i + 3], 0);
                }
                st.clear();
                break;
            }
            case 30: case 31: // vhcurveto, hvcurveto
                alternating(b == 31);
                st.clear();
                break;
            case 10: case 29: { // callsubr, callgsubr
                if (st.empty() || depth >= 10) return Flow::Fail;
                const OutlineFont::CffIndex& subrs = b == 10 ? m_local : m_global;
                // Subroutine number plus bias; the depth limit of 10 stops charstrings that call
                // themselves.
                const int index = int(st.back()) + subrBias(subrs.count);
                st.pop_back();
                if (index < 0 || index >= subrs.count) return Flow::Fail;
                const Flow f = interpret(subrs.item(index), depth + 1);
                // A subroutine's return resumes the caller, and endchar or a failure ends the
                // whole glyph.
                if (f == Flow::End || f == Flow::Fail) return f;
                break;
            }
            case 11: // return
                return Flow::Return;
            case 14: // endchar
                // endchar alone, or with four accent operands, carries a width when the count is 1
                // or 5.
                dropWidth(n == 1 || n == 5);
                st.clear();
                return Flow::End;
            case 12: { // two-byte operators: only the flexes draw
                if (!fits(code, p, 1)) return Flow::Fail;
                const int op = quint8(code[p++]);
                const auto& a = st;
                // Flex draws two curves from twelve values; the thirteenth, the flex depth, is not
                // used.
                if (op == 35 && n >= 13) { // flex
                    curveBy(a[0], a[1], a[2], a[3], a[4], a[5]);
                    curveBy(a[6], a[7], a[8], a[9], a[10], a[11]);
                } else if (op == 34 && n >= 7) { // hflex
                    const qreal dy2 = a[2];
                    curveBy(a[0], 0, a[1], dy2, a[3], 0);
                    curveBy(a[4], 0, a[5], -dy2, a[6], 0);
                } else if (op == 36 && n >= 9) { // hflex1
                    curveBy(a[0], a[1], a[2], a[3], a[4], 0);
                    // The second curve returns to the starting height by cancelling the first
                    // curve's vertical moves.
                    curveBy(a[5], 0, a[6], a[7], a[8], -(a[1] + a[3] + a[7]));
                } else if (op == 37 && n >= 11) { // flex1
                    const qreal dx = a[0] + a[2] + a[4] + a[6] + a[8], dy = a[1] + a[3] + a[5] + a[7] + a[9];
                    curveBy(a[0], a[1], a[2], a[3], a[4], a[5]);
                    // The last value goes to the axis that moved further, and the other axis
                    // returns to where the flex began.
                    if (qAbs(dx) > qAbs(dy)) curveBy(a[6], a[7], a[8], a[9], a[10], -dy);
                    else curveBy(a[6], a[7], a[8], a[9], -dx, a[10]);
                } else {
                    return Flow::Fail; // arithmetic and storage operators: not in any font we ship
                }
                st.clear();
                break;
            }
            default:
                return Flow::Fail;
            }
        }
        return Flow::Next;
    }

    const OutlineFont::CffIndex& m_global;
    const OutlineFont::CffIndex& m_local;
    QTransform m_at;
    QPainterPath m_path;
    std::vector<qreal> m_stack;
    QPointF m_pt;
    int m_stems = 0;
    bool m_widthSeen = false;
    bool m_open = false;
};

} // namespace

qsizetype OutlineFont::CffIndex::offset(int k) const {
    qsizetype v = 0;
    // Offsets are big-endian in offSize bytes: bytes 0x01 0x05 read as 261.
    for (int b = 0; b < offSize; ++b) v = (v << 8) | quint8(cff[offsetsAt + qsizetype(k) * offSize + b]);
    return v;
}

QByteArrayView OutlineFont::CffIndex::item(int i) const {
    if (i < 0 || i >= count) return {};
    const qsizetype from = dataBase() + offset(i), to = dataBase() + offset(i + 1);
    // Offsets that go backwards or out of the data give an empty item.
    if (to < from || !fits(cff, from, to - from)) return {};
    return cff.sliced(from, to - from);
}

bool OutlineFont::readCff(QByteArrayView cff) {
    if (!fits(cff, 0, 4)) return false;
    // Header byte 2 gives the header's size, where the Name INDEX starts; the Top DICT, String and
    // Global Subr indexes each follow the one before.
    const CffIndex names = readIndex(cff, quint8(cff[2]));
    const CffIndex tops = readIndex(cff, names.end);
    const CffIndex strings = readIndex(cff, tops.end);
    m_globalSubrs = readIndex(cff, strings.end);
    // A failed index leaves end at 0, so one check here also covers the indexes read after it from
    // offset 0.
    if (names.end == 0 || tops.count < 1 || strings.end == 0 || m_globalSubrs.end == 0) return false;
    qint64 charStrings = -1, privateSize = 0, privateAt = -1;
    bool cid = false;
    readDict(tops.item(0), [&](int op, const std::vector<qint64>& v) {
        // Operator 17 gives the CharStrings offset, and 18 the private dictionary's size, then its
        // offset.
        if (op == 17 && v.size() == 1) charStrings = v[0];
        else if (op == 18 && v.size() == 2) privateSize = v[0], privateAt = v[1];
        else if (op == 1230) cid = true; // character collection: glyphs get their own private dictionaries
    });
    if (cid || charStrings < 0) return false;
    m_charStrings = readIndex(cff, qsizetype(charStrings));
    if (m_charStrings.count == 0) return false;
    if (privateAt >= 0 && fits(cff, privateAt, privateSize)) {
        qint64 subrs = -1;
        readDict(cff.sliced(privateAt, privateSize), [&](int op, const std::vector<qint64>& v) {
            if (op == 19 && v.size() == 1) subrs = v[0]; // from the private dictionary's start
        });
        // Local subroutines are optional; without them m_localSubrs stays empty and any callsubr
        // fails on its index check.
        if (subrs > 0) m_localSubrs = readIndex(cff, qsizetype(privateAt + subrs));
    }
    return true;
}

OutlineFont::OutlineFont(QByteArrayView sfnt) {
    const QByteArrayView head = table(sfnt, tag("head")), hhea = table(sfnt, tag("hhea")),
                         maxp = table(sfnt, tag("maxp"));
    m_hmtx = table(sfnt, tag("hmtx"));
    m_loca = table(sfnt, tag("loca"));
    m_glyf = table(sfnt, tag("glyf"));
    m_cmap = unicodeSubtable(table(sfnt, tag("cmap")));
    // The sizes reach the furthest fields read: head to 54 for the loca format at 50, hhea to 36
    // for the metrics count at 34, maxp to 6 for the glyph count at 4.
    if (!fits(head, 0, 54) || !fits(hhea, 0, 36) || !fits(maxp, 0, 6) || m_cmap.isEmpty()) return;
    m_longLoca = i16(head, 50) == 1;
    m_numGlyphs = u16(maxp, 4);
    m_numHMetrics = u16(hhea, 34);
    if (m_numHMetrics == 0 || !fits(m_hmtx, 0, 4 * qsizetype(m_numHMetrics))) return;
    // Outlines come from glyf only when loca holds all numGlyphs + 1 entries; otherwise the CFF
    // table must parse.
    const bool trueType = !m_glyf.isEmpty() && fits(m_loca, 0, (qsizetype(m_numGlyphs) + 1) * (m_longLoca ? 4 : 2));
    if (!trueType && !readCff(table(sfnt, tag("CFF ")))) return;
    m_ascender = i16(hhea, 4);
    m_descender = i16(hhea, 6);
    m_unitsPerEm = u16(head, 18); // last: it is what makes the font valid
}

quint32 OutlineFont::glyphIndex(char32_t codepoint) const {
    if (!isValid()) return 0;
    // A glyph number past the font's count becomes the missing glyph 0.
    const quint32 glyph = u16(m_cmap, 0) == 12 ? lookupFormat12(m_cmap, codepoint) : lookupFormat4(m_cmap, codepoint);
    return glyph < quint32(m_numGlyphs) ? glyph : 0;
}

int OutlineFont::advance(quint32 glyph) const {
    if (!isValid()) return 0;
    // Glyphs past the last metric share its advance: with 3 metrics, glyph 7 reads entry 2 at byte
    // 8.
    const quint32 entry = std::min(glyph, quint32(m_numHMetrics - 1));
    return u16(m_hmtx, 4 * qsizetype(entry));
}

QByteArrayView OutlineFont::glyphData(quint32 glyph) const {
    if (!isValid() || glyph >= quint32(m_numGlyphs)) return {};
    // Short loca entries store half the byte offset, hence the doubling.
    const quint32 from = m_longLoca ? u32(m_loca, 4 * qsizetype(glyph)) : 2u * u16(m_loca, 2 * qsizetype(glyph));
    const quint32 to = m_longLoca ? u32(m_loca, 4 * qsizetype(glyph) + 4) : 2u * u16(m_loca, 2 * qsizetype(glyph) + 2);
    // A glyph whose start and end offsets match has no outline, and gets an empty view.
    if (to <= from || !fits(m_glyf, from, to - from)) return {};
    return m_glyf.sliced(from, to - from);
}

void OutlineFont::addGlyph(QPainterPath& path, quint32 glyph, const QTransform& at, int depth) const {
    if (m_charStrings.count > 0) {
        // A CFF font draws every glyph by its charstring, and a glyph past the charstring count
        // draws nothing.
        if (glyph >= quint32(m_charStrings.count)) return;
        Charstring run(m_globalSubrs, m_localSubrs, at);
        // The path is added only when the run succeeds, so a failed charstring leaves no partial
        // glyph.
        if (run.run(m_charStrings.item(int(glyph)))) path.addPath(run.path());
        return;
    }
    const QByteArrayView g = glyphData(glyph);
    // Ten bytes hold the contour count and bounding box; a shorter glyph, such as an empty one,
    // draws nothing.
    if (!fits(g, 0, 10)) return;
    const int contours = i16(g, 0);
    if (contours >= 0) {
        QPainterPath own;
        // Decoded into a separate path, so a glyph that fails halfway adds nothing.
        if (addSimpleGlyph(own, g, contours, at)) path.addPath(own);
        return;
    }
    if (depth >= 8) return; // a composite that (through others) contains itself
    // A composite: other glyphs, each moved and possibly scaled.
    qsizetype p = 10;
    for (;;) {
        if (!fits(g, p, 4)) return;
        const quint16 flags = u16(g, p), part = u16(g, p + 2);
        p += 4;
        // The first flag picks 16-bit or 8-bit arguments, and the second says they are offsets.
        const bool words = flags & 0x0001, offsets = flags & 0x0002;
        qreal dx = 0, dy = 0;
        if (words) {
            if (!fits(g, p, 4)) return;
            if (offsets) dx = i16(g, p), dy = i16(g, p + 2);
            p += 4;
        } else {
            if (!fits(g, p, 2)) return;
            if (offsets) dx = qint8(g[p]), dy = qint8(g[p + 1]);
            p += 2;
        }
        // (Components placed by matching points rather than by offsets keep their own place.)
        qreal a = 1, b = 0, c = 0, d = 1;
        // The three flags select one scale, separate x and y scales, or a full 2 by 2 matrix.
        if (flags & 0x0008) {
            if (!fits(g, p, 2)) return;
            a = d = f2dot14(g, p);
            p += 2;
        } else if (flags & 0x0040) {
            if (!fits(g, p, 4)) return;
            a = f2dot14(g, p), d = f2dot14(g, p + 2);
            p += 4;
        } else if (flags & 0x0080) {
            if (!fits(g, p, 8)) return;
            a = f2dot14(g, p), b = f2dot14(g, p + 2), c = f2dot14(g, p + 4), d = f2dot14(g, p + 6);
            p += 8;
        }
        // In Qt's row-vector order the component's own matrix applies first and the parent
        // transform after it.
        addGlyph(path, part, QTransform(a, b, c, d, dx, dy) * at, depth + 1);
        // The more-components flag decides whether another record follows.
        if (!(flags & 0x0020)) return; // no more components
    }
}

QPainterPath OutlineFont::outline(quint32 glyph) const {
    QPainterPath path;
    // Winding fill lets overlapping contours and components fill as one shape.
    path.setFillRule(Qt::WindingFill);
    // The identity transform leaves the path in font units, unscaled and unflipped.
    addGlyph(path, glyph, QTransform(), 0);
    return path;
}

} // namespace corvessa
