#pragma once
// What a screen reader is told about the spreadsheet grid: a table whose children are its cells,
// each cell knowing its row and column and pointing at its column letter and row number as
// headers, and each cell still a text the reader can read and edit as in any field. The column
// letters and row numbers are painted, so they are described by light header objects of their own.

namespace corvessa {

// Installs the describing interfaces of the grid and its cells (idempotent). The grid calls it
// before it makes its first cell.
void installGridAccessibility();

} // namespace corvessa
