/*
 * Reads a WOFF 1.0 header and table directory, checks sizes and offsets, and inflates each table
 * stored smaller than its original length. It then writes a plain font file: an offset table, one
 * 16-byte directory entry per table, then the tables padded to four bytes each. Any inconsistency
 * yields nothing.
 */
#include "ui/woff.h"

#include <QtEndian>
#include <vector>

namespace corvessa {

namespace {

constexpr quint32 woffSignature = 0x774F4646; // "wOFF"
constexpr int woffHeaderSize = 44;
constexpr int woffEntrySize = 20;
constexpr int sfntHeaderSize = 12;
constexpr int sfntEntrySize = 16;

quint32 be32(const QByteArray& data, qsizetype at) { return qFromBigEndian<quint32>(data.constData() + at); }
quint16 be16(const QByteArray& data, qsizetype at) { return qFromBigEndian<quint16>(data.constData() + at); }

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}
void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

struct Table {
    quint32 tag = 0;
    quint32 checksum = 0;
    QByteArray data;
};

} // namespace

std::optional<QByteArray> sfntFromWoff(const QByteArray& woff) {
    if (woff.size() < woffHeaderSize || be32(woff, 0) != woffSignature) return std::nullopt;
    // The header's total length must equal the byte count exactly.
    if (be32(woff, 8) != quint32(woff.size())) return std::nullopt;
    const quint32 flavor = be32(woff, 4);
    const quint16 count = be16(woff, 12);
    // The whole directory must fit in the file before any entry is read.
    if (count == 0 || woff.size() < woffHeaderSize + qsizetype(count) * woffEntrySize) return std::nullopt;

    std::vector<Table> tables;
    tables.reserve(count);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = woffHeaderSize + qsizetype(i) * woffEntrySize;
        const quint32 offset = be32(woff, entry + 4), compLength = be32(woff, entry + 8),
                      origLength = be32(woff, entry + 12);
        // The sum is taken in 64 bits so a huge offset cannot wrap around the size check.
        if (compLength > origLength || qint64(offset) + qint64(compLength) > woff.size()) return std::nullopt;
        Table t;
        t.tag = be32(woff, entry);
        // Checksums are copied from the WOFF directory as they are stored.
        t.checksum = be32(woff, entry + 16);
        const QByteArray stored = woff.mid(offset, compLength);
        // Equal lengths mean the table is stored uncompressed.
        if (compLength == origLength) {
            t.data = stored;
        } else {
            // zlib data; qUncompress wants the expected length in front.
            QByteArray framed;
            put32(framed, origLength);
            framed.append(stored);
            t.data = qUncompress(framed);
            // A failed or short inflate gives a different size and rejects the file.
            if (t.data.size() != qsizetype(origLength)) return std::nullopt;
        }
        tables.push_back(std::move(t));
    }

    quint16 power = 1, log2 = 0;
    // Finds the largest power of two not above count: 11 tables give 8 and log2 3, so the header
    // holds 128, 3 and 176 - 128 = 48.
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    put32(out, flavor);
    put16(out, count);
    put16(out, quint16(power * 16));
    put16(out, log2);
    put16(out, quint16(count * 16 - power * 16));
    // Table data starts after the header and directory: with 11 tables, at 12 + 176 = 188.
    quint32 offset = sfntHeaderSize + sfntEntrySize * quint32(count);
    for (const Table& t : tables) {
        put32(out, t.tag);
        put32(out, t.checksum);
        put32(out, offset);
        // The directory records the unpadded length, while the next offset advances by the padded
        // one.
        put32(out, quint32(t.data.size()));
        offset += (quint32(t.data.size()) + 3) & ~3u; // tables start on four-byte boundaries
    }
    for (const Table& t : tables) {
        out.append(t.data);
        // Pads each table to four bytes, so a 10-byte table gets 2 zero bytes and a 12-byte one
        // none.
        out.append(QByteArray((4 - t.data.size() % 4) % 4, '\0'));
    }
    return out;
}

} // namespace corvessa
