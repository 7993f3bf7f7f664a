#pragma once
// The optional PIN that guards the manager's area. Only a salted Argon2id hash is stored (the
// encoded form carries its salt and costs), never the PIN; after five wrong tries in a row the
// next try waits thirty seconds.
#include <QString>

#include <cstdint>
#include <functional>

namespace corvessa {

inline constexpr int kPinMinDigits = 4;
inline constexpr int kPinMaxDigits = 8;

// Why the text cannot be a PIN, in Spanish; empty when it can.
QString pinProblem(const QString& pin);
// A new salted hash of pin each time; throws UserError when hashing is not possible.
QString hashPin(const QString& pin);
bool pinMatches(const QString& pin, const QString& storedHash);

class PinGate {
public:
    using Clock = std::function<std::int64_t()>; // milliseconds on a clock that never goes back
    static constexpr int kTriesBeforeWait = 5;
    static constexpr std::int64_t kWaitMs = 30000;

    explicit PinGate(Clock clock = {});
    enum class Outcome { Accepted, Refused, MustWait };
    // Checks a try against the stored hash. While a wait runs, the PIN is not even looked at.
    Outcome attempt(const QString& pin, const QString& storedHash);
    // Milliseconds until the next try is allowed (0 when it is allowed now).
    std::int64_t waitLeftMs() const;
    int failures() const { return m_failures; }

private:
    Clock m_clock;
    int m_failures = 0;
    std::int64_t m_waitUntil = 0;
};

} // namespace corvessa
