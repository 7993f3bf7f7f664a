#pragma once
// Names of the files that the tools save. They are built from content texts (the tool's code, a
// template's slug, the output extension), so they are made safe before use: a saved file always
// lands directly inside the output folder, under a name every common file system accepts.
#include "data/models.h"

#include <QString>

namespace corvessa {

// The name as a file name that stays inside its folder:
//  - path separators, the characters < > : " | ? * and control characters become "_";
//  - the invisible bidirectional marks (U+061C, U+200E/F, U+202A–E, U+2066–9) are dropped;
//  - runs of dots shrink to one dot, so ".." cannot name a parent folder;
//  - blanks at both ends and final dots go (Windows drops them and would alias another name);
//  - a leading dot gets a "_" before it, so the file is never hidden;
//  - names longer than 180 UTF-8 bytes are shortened, keeping a short final extension;
//  - then device names reserved by Windows (CON, PRN, AUX, NUL, COM0–9, LPT0–9), with or without
//    an extension and in any case, get a "_" before them;
//  - a name left empty becomes `fallback`.
// A name that needs none of this comes back unchanged.
QString safeFileName(const QString& name, const QString& fallback = QStringLiteral("archivo"));

// The generator's file: code "-" slug "." extension ("txt" when the extension is empty).
QString generatorFileName(const ToolSpec& tool, const ToolTemplate& tmpl);
// The spreadsheet's file: code ".csv".
QString sheetFileName(const ToolSpec& tool);

// The name of copy number n: " (n)" before the extension ("costos.csv", 2 → "costos (2).csv";
// "notas", 3 → "notas (3)").
QString numberedFileName(const QString& name, int n);
// The first of "name (2)", "name (3)" … that names nothing yet inside folder.
QString freeCopyName(const QString& folder, const QString& name);

} // namespace corvessa
