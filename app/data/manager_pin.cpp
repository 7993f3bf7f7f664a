/*
 * Checks, hashes and verifies the manager PIN with libsodium's password hashing, and throttles
 * guesses through PinGate. A gate counts wrong tries in a row, and the fifth sets a deadline
 * kWaitMs ahead on its clock. Until that deadline, attempt answers MustWait without checking the
 * PIN.
 */
#include "data/manager_pin.h"

#include "data/result.h"

#include <QElapsedTimer>

#include <sodium.h>

namespace corvessa {

namespace {

std::int64_t steadyMs() {
    // The timer starts on first use, so values are milliseconds since the first call. A gate's
    // initial deadline of 0 therefore means there is no wait.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

bool sodiumReady() {
    // sodium_init runs only once and its result is cached. A negative result makes hashPin throw
    // and pinMatches refuse.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString pinProblem(const QString& pin) {
    if (pin.size() < kPinMinDigits || pin.size() > kPinMaxDigits)
        return QStringLiteral("El PIN tiene que tener de %1 a %2 cifras.").arg(kPinMinDigits).arg(kPinMaxDigits);
    for (const QChar c : pin)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QStringLiteral("El PIN solo puede tener cifras del 0 al 9.");
    return {};
}

QString hashPin(const QString& pin) {
    if (!sodiumReady()) throw UserError(QStringLiteral("No se pudo preparar el cifrado del PIN."));
    const QByteArray utf8 = pin.toUtf8();
    // crypto_pwhash_str writes a NUL-terminated ASCII string, which is why fromLatin1 can read it
    // back. The interactive limits set its time and memory cost.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw UserError(QStringLiteral("No hay memoria suficiente para guardar el PIN."));
    return QString::fromLatin1(out);
}

bool pinMatches(const QString& pin, const QString& storedHash) {
    // An empty stored hash never matches, so every PIN is refused against it.
    if (!sodiumReady() || storedHash.isEmpty()) return false;
    const QByteArray utf8 = pin.toUtf8();
    const QByteArray stored = storedHash.toLatin1();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size())) == 0;
}

PinGate::PinGate(Clock clock) : m_clock(clock ? std::move(clock) : Clock(steadyMs)) {}

std::int64_t PinGate::waitLeftMs() const { return std::max<std::int64_t>(0, m_waitUntil - m_clock()); }

PinGate::Outcome PinGate::attempt(const QString& pin, const QString& storedHash) {
    if (waitLeftMs() > 0) return Outcome::MustWait;
    if (pinMatches(pin, storedHash)) {
        m_failures = 0;
        return Outcome::Accepted;
    }
    // Example: after four failures, a fifth wrong PIN resets the count and blocks tries for 30000
    // ms. A correct PIN before that also resets the count.
    if (++m_failures >= kTriesBeforeWait) {
        m_failures = 0;
        m_waitUntil = m_clock() + kWaitMs;
    }
    return Outcome::Refused;
}

} // namespace corvessa
