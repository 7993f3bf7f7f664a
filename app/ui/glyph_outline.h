#pragma once
// The outlines and metrics of glyphs, read straight from an OpenType file's tables: TrueType
// outlines ("glyf") or compact ones ("CFF ", not CID-keyed). The icons are
// filled as paths from these: no font engine is set up for them (for each face that cost
// fontconfig's rules, a FreeType face and a glyph cache on the way to the first frame).
#include <QByteArrayView>
#include <QPainterPath>
#include <QtGlobal>

namespace corvessa {

class OutlineFont {
public:
    // One INDEX of a compact font: a count of byte strings and where each lies.
    struct CffIndex {
        QByteArrayView cff;
        int count = 0;
        int offSize = 0;
        qsizetype offsetsAt = 0;
        qsizetype end = 0; // just past the last item
        QByteArrayView item(int i) const;
        qsizetype offset(int k) const; // of item k, counted from dataBase
        qsizetype dataBase() const { return offsetsAt + qsizetype(count + 1) * offSize - 1; }
    };

    OutlineFont() = default;
    // The font in these bytes, which must outlive it; invalid when a table it needs is missing or
    // does not fit in the file.
    explicit OutlineFont(QByteArrayView sfnt);

    bool isValid() const { return m_unitsPerEm > 0; }
    int unitsPerEm() const { return m_unitsPerEm; }
    // The horizontal header's ascender (above the baseline) and descender (below it, negative).
    int ascender() const { return m_ascender; }
    int descender() const { return m_descender; }

    // The glyph the character map gives the code point; 0 (the missing glyph) when none.
    quint32 glyphIndex(char32_t codepoint) const;
    // How far the pen moves after the glyph, in font units.
    int advance(quint32 glyph) const;
    // The glyph's outline in font units, y pointing up, filled by the non-zero rule. Empty for a
    // glyph with no outline or one whose data is damaged.
    QPainterPath outline(quint32 glyph) const;

private:
    void addGlyph(QPainterPath& path, quint32 glyph, const QTransform& at, int depth) const;
    QByteArrayView glyphData(quint32 glyph) const;
    bool readCff(QByteArrayView cff);

    QByteArrayView m_cmap; // the chosen subtable
    QByteArrayView m_hmtx, m_loca, m_glyf;
    CffIndex m_charStrings, m_globalSubrs, m_localSubrs;
    int m_unitsPerEm = 0;
    int m_ascender = 0;
    int m_descender = 0;
    int m_numGlyphs = 0;
    int m_numHMetrics = 0;
    bool m_longLoca = false;
};

} // namespace corvessa
