/*
 * Decides whether a lesson address may be opened, and words the notice shown when it may not.
 * isWebAddress requires the text unchanged by trimming, a strict parse, an absolute URL, an http
 * or https scheme and a non-empty host.
 */
#include "lesson/web_address.h"

#include "data/json_limits.h"

#include <QUrl>

namespace corvessa {

bool isWebAddress(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty() || trimmed != address) return false;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QString addressRefusedText(const QString& address) {
    // The quoted address is passed through clipped with 60, so a long address cannot stretch the
    // notice.
    return QStringLiteral("No se puede abrir «%1»: solo se abren direcciones web (http o https).")
        .arg(clipped(address, 60));
}

} // namespace corvessa
