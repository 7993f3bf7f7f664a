#pragma once
// The two forms of the CSV files the program writes.

namespace corvessa {

enum class CsvStyle {
    Plain,              // comma, decimal point, no byte-order mark
    SpanishSpreadsheet, // spreadsheets set to Spanish: semicolon, decimal comma, UTF-8 byte-order mark
};

} // namespace corvessa
