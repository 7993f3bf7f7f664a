#pragma once
// The program's mark: the navy brand tile with the white paint roller, as on the start screen.
// It is the window icon, and the source of the shipped icon files (desktop entry, executable).
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>

namespace corvessa {

namespace appmark {
// The sizes of the shipped icon files, smallest first.
inline const QList<int> sizes{16, 24, 32, 48, 64, 128, 256};
// The mark on a transparent square of size × size pixels.
QImage image(int size);
// Every shipped size in one icon.
QIcon icon();
// A Windows icon file holding the images as PNG entries (any size up to 256).
QByteArray icoFile(const QList<QImage>& images);
// The images of a Windows icon file with PNG entries; empty when the file is not one.
QList<QImage> readIcoFile(const QByteArray& bytes);
} // namespace appmark

} // namespace corvessa
