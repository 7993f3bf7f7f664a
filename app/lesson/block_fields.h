#pragma once
// Field readers shared by the static block drawings, and the parts of those drawings that can be
// stated without pixels (video address, highlighted code lines, table cells, steps). QtCore only.
//
// Conventions: an absent or null text reads as the default; any other value as its text form.
// An absent or null number or list takes the default; a present value of the wrong kind throws
// BlockFieldError, which makes only that block show the block placeholder.
#include "data/json.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace corvessa {

class BlockFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BlockFields {
public:
    explicit BlockFields(const Json& block) : m_block(block) {}
    const Json& block() const { return m_block; }

    // The text form of the field; fallback only when it is absent or null.
    QString str(const char* key, const QString& fallback = {}) const;
    // The body text: "text", or "content" when that is empty.
    QString cuerpo() const;
    // True when the field is present and not null.
    bool has(const char* key) const;
    // A number field as a real number; nothing when absent or null.
    std::optional<double> number(const char* key) const;
    // A number field truncated toward zero; fallback when absent or null.
    long long whole(const char* key, long long fallback) const;
    // A list field; empty when absent or null.
    Json list(const char* key) const;
    // A list field with every entry as its text form.
    QStringList texts(const char* key) const;

private:
    const Json* find(const char* key) const;
    const Json& m_block;
};

// Host of the video service's watch page; the address is https://<host>/watch?v=<id>.
inline constexpr const char* kVideoWatchHost = "www.youtube.com";
QString videoWatchAddress(const QString& id);
// The address a video card shows, or nothing when the block names no video. Only a web address
// (isWebAddress) is ever opened.
std::optional<QString> videoUrl(const Json& block);

// Line numbers (from 1) of "highlight_lines": numbers only, truncated; other entries ignored.
QSet<int> highlightLines(const Json& block);

// Rows of a table cut or padded to the column count; rows that are not lists are dropped.
QList<QStringList> tableRows(const Json& block, int columnCount);

// One step of a step reveal.
struct RevealStep {
    std::optional<QString> heading;
    QString text;
    bool operator==(const RevealStep&) const = default;
};
std::vector<RevealStep> parseSteps(const Json& block);

// The fallback view's text: every field except "type" as key + ": " + value, joined by " · ".
QString fallbackText(const Json& block);

// The tone of a callout: "tone", or "style" when that is empty.
enum class CalloutTone { Info, Tip, Reflection, Success, Warning, Danger, Note };
CalloutTone calloutTone(const QString& tone);

} // namespace corvessa
