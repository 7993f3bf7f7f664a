#pragma once
// The program's mark: the navy brand tile with the white paint roller, as on the start screen.
// It is the window icon, and the source of the shipped icon files (desktop entry, executable).
#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

#include <utility>

namespace corvessa {

class TextLabel;

namespace appmark {
// The sizes of the shipped icon files, smallest first.
inline const QList<int> sizes{16, 24, 32, 48, 64, 128, 256};
// The start screen's tile: 76 pixels, shipped prepared at one and two pixels per point.
constexpr int tileSize = 76;
inline const QList<int> tileFileSizes{tileSize, 2 * tileSize};
// The mark on a transparent square of size × size pixels.
QImage image(int size);
// The start screen's tile for a screen of the given pixel ratio: the prepared pixels from the data
// folder, so the first frame needs neither the icon font nor its code-point table (nor an image
// decoder, whose plugin scan alone costs more than drawing); drawn when the file is missing or
// has the wrong size.
QPixmap startTile(qreal devicePixelRatio);
// The prepared tile's file in the data folder's icons/ folder: its premultiplied pixels as R, G, B,
// A bytes, row after row, so that it reads the same on any byte order.
QString tileFileName(int pixels);
QByteArray tilePixels(const QImage& image);
// The image of a prepared tile file of pixels × pixels, in the screen's own format (its own copy
// of the pixels); null when the size does not match.
QImage readTilePixels(QByteArrayView bytes, int pixels);
// A line of fixed text shipped as a prepared picture, like the tile: the start screen's lines and
// the home screen's frame (its name, its subtitle, the names of its sections). Drawn from prepared
// pixels, the first frames set up no font engine: the start screen's registers no face and does
// not wait for the system's font configuration, home's shapes no text. `stem` names the line in
// the prepared file.
struct PreparedLine {
    QString stem;
    QString text;
    QFont font;
    QColor colour;
    Qt::Alignment alignment = Qt::AlignHCenter; // where the text sits in its label
};
// The pixel ratios the lines are prepared at; other ratios draw them as text.
inline const QList<int> lineScales{1, 2};
// What a prepared picture is looked up by: the stem and a digest of the text, the face, the size,
// the colour, the alignment and the scale. A line whose text or look changed since the pictures
// were drawn finds none and is drawn as text, never as an old picture.
QString lineKey(const PreparedLine& line, int scale);
// The line as a text label with the line's alignment draws it, on a transparent image as wide as
// the label's natural width plus TextLabel::preparedInkRoom and one line high, at `scale` pixels
// per point (the image's pixel ratio).
QImage lineImage(const PreparedLine& line, int scale);
// The file of the data folder's icons/ folder holding every prepared line at one scale, drawn by
// the build (corvessa_icons --lines-only) from the lines' own texts: the number of lines (two
// bytes, least significant first), then for each line its key (one byte of length, then UTF-8),
// its width and height (two bytes each, least significant first), then its pixels as tile files
// hold them.
QString linesFileName(int scale);
QByteArray linesFile(const QList<std::pair<QString, QImage>>& lines);
// The lines of such a file by key, in the screen's own format; empty when the file is not one.
QHash<QString, QImage> readLinesFile(QByteArrayView bytes);
// The prepared picture of the line for a screen of the given pixel ratio; null at other ratios
// than those prepared, when the file is missing, or when no picture has this line's key (its
// text or look changed). The file is read once.
QPixmap preparedLine(const PreparedLine& line, qreal devicePixelRatio);
// A text label of the line, showing its prepared picture for the application's pixel ratio where
// there is one (see TextLabel::setPrepared), else the text.
TextLabel* lineLabel(const PreparedLine& line, int maxLines, QWidget* parent);
// Whether a prepared picture is drawn sharp on a screen of this pixel ratio; where it is not, the
// text is drawn instead.
bool suits(const QPixmap& picture, qreal devicePixelRatio);
// Every shipped size in one icon.
QIcon icon();
// A Windows icon file holding the images as PNG entries (any size up to 256).
QByteArray icoFile(const QList<QImage>& images);
// The images of a Windows icon file with PNG entries; empty when the file is not one.
QList<QImage> readIcoFile(const QByteArray& bytes);
} // namespace appmark

} // namespace corvessa
