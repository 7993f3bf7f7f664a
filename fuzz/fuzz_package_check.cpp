// Checking a package folder: the input, cut at the byte 0x1F, becomes manifest.json and
// content.jsonl of a temporary package, which is then checked.
#include "fuzz_input.h"
#include "package/package_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
void write(const QString& path, std::string_view bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes.data(), qint64(bytes.size()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvessa;
    static QTemporaryDir dir;
    const std::string_view all = fuzz::bytes(data, size);
    const std::size_t cut = all.find('\x1F');
    write(QDir(dir.path()).filePath(QStringLiteral("manifest.json")), all.substr(0, cut));
    write(QDir(dir.path()).filePath(QStringLiteral("content.jsonl")),
          cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1));
    const pkg::CheckReport report = pkg::checkPackage(dir.path());
    for (const pkg::Problem& p : report.problems) (void)p.text();
    (void)pkg::countsText(report.counts);
    return 0;
}
