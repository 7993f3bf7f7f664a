// Build step: writes the plain TrueType data inside a WOFF file, so the program registers the
// icon fonts as they are instead of inflating them on every start.
//   corvessa_unwrap_woff IN.woff OUT.ttf
#include "ui/woff.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s ENTRADA.woff SALIDA.ttf\n", argv[0]);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "No se pudo leer %s: %s\n", argv[1], qPrintable(in.errorString()));
        return 1;
    }
    const std::optional<QByteArray> font = corvessa::sfntFromWoff(in.readAll());
    if (!font) {
        std::fprintf(stderr, "%s no es un archivo WOFF válido\n", argv[1]);
        return 1;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(*font) != font->size() || !out.commit()) {
        std::fprintf(stderr, "No se pudo escribir %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
