/*
 * Sets up the program's look: it registers the shipped font files with Qt's font database on
 * demand, then applies a palette, a default font and a style sheet to the QApplication, and it
 * also holds small shared display formatters. Each file is registered at most once, and each
 * registration first runs the one-shot configuration gate set through setFontConfigurationGate.
 * Start-up takes one of three paths. build registers every file and applies the full theme, and
 * buildForFirstFrame registers only the home faces before doing the same. buildForBootstrap
 * applies palette and font without a style sheet, which completeForHome adds later if none is set
 * yet.
 */
#include "app_theme.h"

#include "data/assets.h"
#include "theme_fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QPalette>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <utility>

namespace corvessa {

namespace {
// The family that text fonts ask for. registerFont replaces it with the family the database
// reports for Roboto-Regular.ttf, so fonts made before that registration use this initial name.
QString& uiFamilyName() { static QString f = QStringLiteral("Roboto"); return f; }
// The monospace family, which is replaced in the same way once DejaVuSansMono.ttf registers.
QString& monoFamilyName() { static QString f = QStringLiteral("DejaVu Sans Mono"); return f; }

// Each shipped font file is registered once, when first wanted: registering a face costs its
// reading and parsing, and the first frame needs only a few of them. The folder is listed only
// when every file is wanted (loadFonts), not on the start's path.
struct FontFiles {
    // Stays true until a registration fails or loadFonts finds no .ttf files, and it is never set
    // back, so loadFonts reports every failure since start.
    bool allOk = true;
    // Names of files already attempted, whatever the outcome, so a skipped or failed file is not
    // tried again.
    QSet<QString> registered;
};

// The shipped fonts live in the fonts subfolder of the data folder.
QString fontsDir() { return QDir(Assets::dataDir()).filePath(QStringLiteral("fonts")); }

FontFiles& fontFiles() {
    static FontFiles f;
    return f;
}

// The family and style of the shipped text faces, as the font database names them.
struct ShippedFace {
    const char* file;
    const char* family;
    const char* style;
};
// Only files listed here are compared against the system's fonts; any other file is registered
// whenever its turn comes.
constexpr ShippedFace kShippedFaces[] = {
    {"Roboto-Thin.ttf", "Roboto", "Thin"},           {"Roboto-Light.ttf", "Roboto", "Light"},
    {"Roboto-Regular.ttf", "Roboto", "Regular"},     {"Roboto-Italic.ttf", "Roboto", "Italic"},
    {"Roboto-Medium.ttf", "Roboto", "Medium"},       {"Roboto-MediumItalic.ttf", "Roboto", "Medium Italic"},
    {"Roboto-Bold.ttf", "Roboto", "Bold"},           {"Roboto-BoldItalic.ttf", "Roboto", "Bold Italic"},
    {"Roboto-Black.ttf", "Roboto", "Black"},         {"DejaVuSansMono.ttf", "DejaVu Sans Mono", "Book"},
    {"DejaVuSansMono-Bold.ttf", "DejaVu Sans Mono", "Bold"},
};

// A face the system's fonts already hold under the same family and style is the one the font
// database draws with even when the shipped copy is registered too: registering the copy would
// only cost its reading and parsing.
bool systemHasFace(const QString& file) {
    // Looks the file up by name and asks whether the system already has that exact style of the
    // family. For example, Roboto-Bold.ttf is skipped when the system lists a Roboto style named
    // Bold.
    for (const ShippedFace& face : kShippedFaces)
        if (file == QLatin1String(face.file))
            return QFontDatabase::styles(QString::fromLatin1(face.family)).contains(QLatin1String(face.style));
    return false;
}

// A one-shot callback: awaitFontConfiguration takes it out before calling it, so it runs at most
// once, on the first registration after it is set.
std::function<void()>& fontConfigurationGate() {
    static std::function<void()> gate;
    return gate;
}

// Order matters here. The name is recorded before anything can fail, and a system face or a file
// that is not present is skipped without touching allOk. Only a file that Qt refuses to load
// clears allOk.
void registerFont(const QString& file) {
    themefonts::awaitFontConfiguration();
    FontFiles& f = fontFiles();
    if (f.registered.contains(file)) return;
    f.registered.insert(file);
    if (systemHasFace(file)) return;
    const QString path = fontsDir() + QLatin1Char('/') + file;
    if (!QFileInfo::exists(path)) return; // an optional face the build did not ship
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
        f.allOk = false;
        return;
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return;
    // The UI and mono family names follow what the font database calls the registered faces,
    // because that is the name QFont must be given to pick them.
    if (file == QLatin1String("Roboto-Regular.ttf")) uiFamilyName() = families.first();
    if (file == QLatin1String("DejaVuSansMono.ttf")) monoFamilyName() = families.first();
}

// The faces home's text draws with (weights from regular to black, no italics). The
// bootstrap panel needs none: its lines are prepared pictures.
constexpr const char* kFirstFrameFaces[] = {"Roboto-Regular.ttf", "Roboto-Bold.ttf", "Roboto-Medium.ttf",
                                            "Roboto-Black.ttf"};

// Takes the array by reference, so the loop knows its length without a separate count.
template <std::size_t N>
void registerFaces(const char* const (&faces)[N]) {
    for (const char* face : faces) registerFont(QString::fromLatin1(face));
}

// Sets the palette and the default font only, with no style sheet; buildForBootstrap stops here.
void applyPaletteAndFont(QApplication& app) {
    QPalette p = app.palette();
    const std::pair<QPalette::ColorRole, QColor> colours[] = {
        {QPalette::Window, Palette::page},          {QPalette::Base, Palette::white},
        {QPalette::AlternateBase, Palette::page},   {QPalette::WindowText, Palette::ink},
        {QPalette::Text, Palette::ink},             {QPalette::ButtonText, Palette::ink},
        {QPalette::Button, Palette::white},         {QPalette::Highlight, Palette::navy},
        {QPalette::HighlightedText, Palette::white}, {QPalette::PlaceholderText, Palette::faintGrey},
        {QPalette::ToolTipBase, Palette::ink},      {QPalette::ToolTipText, Palette::white},
        {QPalette::Link, Palette::navy}};
    for (const auto& [role, colour] : colours)
        p.setColor(role, colour);
    app.setPalette(p);
    // The default font comes from TextStyles::body, so it is 15 px in whatever family uiFamily
    // holds at this moment.
    app.setFont(TextStyles::body());
}

void applyTheme(QApplication& app) {
    applyPaletteAndFont(app);
    app.setStyleSheet(AppTheme::styleSheet());
}
} // namespace

// The family is read from uiFamily at call time. The weight arrives as a plain int and is cast, so
// callers pass QFont::Weight values such as QFont::Bold.
QFont TextStyles::font(int pixelSize, int weight, bool italic) {
    QFont f(AppTheme::uiFamily());
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The Monospace style hint lets Qt pick another fixed-width family when the named one is not
// available.
QFont TextStyles::mono(int pixelSize) {
    QFont f(AppTheme::monoFamily());
    f.setPixelSize(pixelSize);
    f.setStyleHint(QFont::Monospace);
    return f;
}

// Opaque colours give #rrggbb; any other colour gives rgba() with the alpha to three decimals. For
// example, alpha 128 is 128/255 = 0.502, so the faint handle colour becomes
// rgba(152,162,169,0.502).
QString hex(const QColor& c) {
    if (c.alpha() == 255) return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}

QString AppTheme::uiFamily() { return uiFamilyName(); }
QString AppTheme::monoFamily() { return monoFamilyName(); }

bool AppTheme::loadFonts() {
    // Lists every .ttf file in the fonts folder, so each shipped file is registered here, not just
    // those named in kShippedFaces.
    const QStringList files = QDir(fontsDir()).entryList({QStringLiteral("*.ttf")}, QDir::Files);
    // Finding no font files at all counts as a failure.
    if (files.isEmpty()) fontFiles().allOk = false;
    // The icon fonts are drawn straight from their files (icons::draw), never as families.
    for (const QString& file : files)
        if (!file.startsWith(QLatin1String("material-icons"))) registerFont(file);
    return fontFiles().allOk;
}

void themefonts::setFontConfigurationGate(std::function<void()> gate) { fontConfigurationGate() = std::move(gate); }

void themefonts::awaitFontConfiguration() {
    // std::exchange empties the stored gate before calling it, so a gate that itself registers
    // fonts does not run a second time.
    if (auto gate = std::exchange(fontConfigurationGate(), nullptr)) gate();
}

void themefonts::loadFirstFrameFaces() { registerFaces(kFirstFrameFaces); }

// Only the home faces are registered before the theme is applied; any other face registers only
// when something asks for it.
void themefonts::buildForFirstFrame(QApplication& app) {
    loadFirstFrameFaces();
    applyTheme(app);
}

void themefonts::buildForBootstrap(QApplication& app) { applyPaletteAndFont(app); }

// Finishes a bootstrap start. It does nothing without a QApplication, or when build or
// buildForFirstFrame has already set a style sheet; otherwise it registers the home faces and adds
// the style sheet.
void themefonts::completeForHome() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || !app->styleSheet().isEmpty()) return;
    loadFirstFrameFaces();
    app->setStyleSheet(AppTheme::styleSheet());
}

// No rule matches every widget: the palette already gives the text its colour, and such a rule
// makes every widget's polish compute a style of its own (a millisecond and a half on the way to
// home's first frame). The edit fields name the colour, which their placeholder text derives from.
QString AppTheme::styleSheet() {
    // Placeholders %1 to %6 take navy, page, ink, hairline, secondaryGrey and the half-transparent
    // faint grey, in that order.
    const QString navy = hex(Palette::navy), page = hex(Palette::page), ink = hex(Palette::ink),
                  hair = hex(Palette::hairline), grey = hex(Palette::secondaryGrey),
                  faint = hex(QColor(0x98, 0xA2, 0xA9, 128));
    return QStringLiteral(R"(
QMainWindow, QStackedWidget#NavStack { background: %2; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QScrollBar:vertical { width: 8px; background: transparent; margin: 0; }
QScrollBar:horizontal { height: 8px; background: transparent; margin: 0; }
QScrollBar::handle { background: %6; border-radius: 4px; min-height: 24px; min-width: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QPushButton[kind="filled"] { background: %1; color: white; border: none; border-radius: 12px;
  padding: 12px 22px; font-weight: bold; }
QPushButton[kind="filled"]:hover { background: #2A3550; }
QPushButton[kind="filled"]:disabled { background: %4; color: %5; }
QPushButton[kind="outlined"] { background: transparent; color: %3; border: 1.5px solid %4; border-radius: 12px;
  padding: 10px 18px; font-weight: 500; }
QPushButton[kind="outlined"]:hover { background: rgba(27,36,56,0.05); }
QPushButton[kind="text"] { background: transparent; color: %1; border: none; padding: 6px 10px; font-weight: 500; }
QPushButton:focus, QToolButton:focus { outline: none; }
QLineEdit, QPlainTextEdit, QTextEdit, QComboBox { color: %3; background: white; border: 1px solid %4; border-radius: 10px;
  padding: 8px 10px; selection-background-color: %1; selection-color: white; }
QComboBox QAbstractItemView { background: white; color: %3; border: 1px solid %4; outline: none;
  selection-background-color: rgba(27,36,56,0.08); selection-color: %3; }
QFrame[frameShape="4"], QFrame[frameShape="5"] { color: %4; }
QToolTip { background: %3; color: white; border: none; padding: 6px 8px; border-radius: 6px; }
)")
        .arg(navy, page, ink, hair, grey, faint);
}

// Every font file is registered before the palette, font and style sheet are applied, so the
// default font already resolves to the registered family.
void AppTheme::build(QApplication& app) {
    loadFonts();
    applyTheme(app);
}


// Looks the code up in a fixed table that is built once; a code that is not in the table gets the
// a1673 entry.
const AreaStyle& AreaStyle::of(const QString& areaCode) {
    static const QHash<QString, AreaStyle> table = {
        {QStringLiteral("a1673"), {QColor(0x24, 0x70, 0x5C), QColor(0x0E, 0x38, 0x2C), QColor(0xE3, 0xF0, 0xEC), QStringLiteral("storefront")}},
        {QStringLiteral("a1675"), {QColor(0xB0, 0x3E, 0x68), QColor(0x56, 0x1A, 0x34), QColor(0xFA, 0xE9, 0xEF), QStringLiteral("campaign")}},
        {QStringLiteral("a1678"), {QColor(0x40, 0x52, 0x96), QColor(0x18, 0x22, 0x4E), QColor(0xE9, 0xED, 0xF8), QStringLiteral("build")}},
        {QStringLiteral("a1680"), {QColor(0x56, 0x3C, 0x84), QColor(0x26, 0x1A, 0x3E), QColor(0xF0, 0xEA, 0xF6), QStringLiteral("palette")}},
        {QStringLiteral("a1682"), {QColor(0x8A, 0x5A, 0x24), QColor(0x42, 0x29, 0x0F), QColor(0xF6, 0xED, 0xE0), QStringLiteral("inventory_2")}},
        {QStringLiteral("a1691"), {QColor(0x26, 0x3A, 0x5C), QColor(0x12, 0x1C, 0x2E), QColor(0xE8, 0xEC, 0xF2), QStringLiteral("manage_accounts")}},
        {QStringLiteral("a1702"), {QColor(0x2A, 0x76, 0x84), QColor(0x10, 0x3A, 0x44), QColor(0xE3, 0xF0, 0xF2), QStringLiteral("health_and_safety")}},
    };
    const auto it = table.find(areaCode);
    return it != table.end() ? *it : *table.find(QStringLiteral("a1673"));
}

// Turns whole minutes into hours and minutes. 45 gives "45 min", 120 gives "2 h" and 135 gives "2
// h 15 min"; zero or less gives an empty string.
QString duracion(long long minutes) {
    if (minutes <= 0) return {};
    if (minutes < 60) return QStringLiteral("%1 min").arg(minutes);
    const long long h = minutes / 60, r = minutes % 60;
    if (r == 0) return QStringLiteral("%1 h").arg(h);
    return QStringLiteral("%1 h %2 min").arg(h).arg(r);
}

// Groups digits in threes with dots. The lookahead matches each non-boundary position that is
// followed by a multiple of three digits up to the end, so 1234567 becomes 1.234.567 and 999 stays
// as it is.
QString miles(long long n) {
    static const QRegularExpression groups(QStringLiteral("\\B(?=(\\d{3})+(?!\\d))"));
    QString digits = QString::number(n);
    return digits.replace(groups, QStringLiteral("."));
}

// Numbers from 0 to 12 come out as words from the table and anything else as digits, so 13 gives
// "13".
QString numeral(long long n) {
    static const char* words[] = {"cero", "un", "dos", "tres", "cuatro", "cinco", "seis",
                                  "siete", "ocho", "nueve", "diez", "once", "doce"};
    if (n >= 0 && n <= 12) return QString::fromUtf8(words[n]);
    return QString::number(n);
}

} // namespace corvessa
