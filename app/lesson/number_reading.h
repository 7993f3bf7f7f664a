#pragma once
// How a typed answer is read as a number: the way people write amounts in a store, with a unit,
// a currency sign or "%" around it, thousands grouped with "." or a space, and a decimal comma
// or point. The numeric activity and the package checker read numbers only through here.
#include <QList>
#include <QString>

namespace corvessa::activity {

struct NumberReading {
    enum class Status {
        Number,   // exactly one number in the text
        NoNumber, // nothing that reads as a number
        NotOne,   // two or more numbers, or digits that group in no readable way ("1.2.3")
    };
    Status status = Status::NoNumber;
    // The values the one number may mean, smallest first: one, or two when a single "." is
    // followed by three digits ("1.250": one and a quarter, or one thousand two hundred and fifty).
    QList<double> values;

    bool isNumber() const { return status == Status::Number; }
};

// Reads the one number of a text. Around it any letters and symbols may stand ("$600", "40 %",
// "4 L", "67 unidades"); digits glued to a letter before them belong to that word ("m2", "A4").
// The number: an optional sign right before it; its whole part as plain digits, or grouped in
// threes with "." or a space ("576.000", "576 000", never mixed); then an optional decimal part
// after a comma, or a point when the groups are not pointed ("1.000,5", "12 500.5"); then an
// optional exponent ("1,5e-2"). Values beyond the range of a double read as infinite (or zero).
NumberReading readNumber(const QString& typed);

// True when some reading of a number lies within tolerance of expected; never for a text that is
// not exactly one number.
bool numberAccepted(const NumberReading& reading, double expected, double tolerance);

// What the numeric activity says under its field when the text is not one number.
QString numberHint();

} // namespace corvessa::activity
