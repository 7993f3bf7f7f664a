#pragma once
// Palette, text styles, spacing and the application-wide theme. Every colour a screen uses comes
// from here (a colour only one block uses may stay in that block, named).
#include <QColor>
#include <QFont>
#include <QString>
#include <algorithm>

class QApplication;

namespace corvessa {

namespace Palette {
inline const QColor navy{0x1B, 0x24, 0x38};
inline const QColor page{0xF7, 0xF5, 0xF0};
inline const QColor ink{0x1D, 0x24, 0x29};
inline const QColor hairline{0xE3, 0xE0, 0xD8};
inline const QColor secondaryGrey{0x5A, 0x66, 0x6E};
inline const QColor faintGrey{0x98, 0xA2, 0xA9};
inline const QColor track{0xED, 0xEA, 0xE2};
inline const QColor green{0x2E, 0x8B, 0x4F};
inline const QColor red{0xC0, 0x39, 0x2B};
inline const QColor amber{0xC9, 0x7A, 0x11};
inline const QColor white{0xFF, 0xFF, 0xFF};
inline const QColor darkGreen{0x1B, 0x6B, 0x3A}; // letters of a found word-search cell
} // namespace Palette

// The colour at the given opacity (0 … 1) of its own: a half-transparent colour at 0.5 is a
// quarter opaque.
inline QColor withAlpha(const QColor& colour, qreal opacity) {
    QColor out = colour;
    out.setAlphaF(float(std::clamp(opacity, 0.0, 1.0) * colour.alphaF()));
    return out;
}

namespace Radii {
constexpr int card = 14;
constexpr int chip = 10;
constexpr int button = 12;
constexpr int tile = 18;
} // namespace Radii

namespace Gap {
constexpr int xs = 4;
constexpr int s = 8;
constexpr int m = 12;
constexpr int l = 16;
constexpr int item = 18;
constexpr int xl = 24;
constexpr int page = 24;
} // namespace Gap

// Font roles. Sizes are in pixels so layouts match on every screen density.
namespace TextStyles {
QFont font(int pixelSize, int weight = QFont::Normal, bool italic = false);
QFont mono(int pixelSize);
inline QFont display() { return font(34, QFont::Bold); }
inline QFont title() { return font(22, QFont::Bold); }
inline QFont heading() { return font(18, QFont::DemiBold); }
inline QFont body() { return font(15); }
inline QFont bodyStrong() { return font(15, QFont::DemiBold); }
inline QFont small() { return font(13); }
inline QFont caption() { return font(12); }
inline QFont label() { return font(13, QFont::Medium); }
} // namespace TextStyles

QString hex(const QColor& c);

class AppTheme {
public:
    // Loads the shipped fonts from the data folder and applies palette, font and style sheet.
    static void build(QApplication& app);
    static QString styleSheet();
    static QString uiFamily();
    static QString monoFamily();
    // Returns false when a shipped font could not be loaded.
    static bool loadFonts();
};

// Style of one catalogue area: colours and icon.
struct AreaStyle {
    QColor main;
    QColor dark;
    QColor light;
    QString icon; // Material icon name, drawn outlined

    // The style of the area with exactly this code; any other code gets the first area's style.
    static const AreaStyle& of(const QString& areaCode);
};

// Display formats shared by every screen.
QString duracion(long long minutes);
QString miles(long long n);
QString numeral(long long n);

} // namespace corvessa
