#pragma once
// Where the tools' output goes: the sub-folder "Ostrevo" of the user's documents folder. Files are
// written off the GUI thread, one at a time in the order asked, and the answer comes back on the
// GUI thread only while its receiver still exists.
#include "data/result.h"

#include <QObject>
#include <QString>
#include <functional>

namespace corvessa {

namespace ToolOutput {

inline const QString folderName = QStringLiteral("Ostrevo");

// The user's documents folder, or the override when one is set.
QString documentsFolder();
// Tests point the documents folder somewhere else; the empty text restores the real one.
void setDocumentsFolderOverride(const QString& folder);
// <documents>/Ostrevo.
QString outputFolder();

// Writes text as UTF-8 into <documents>/Ostrevo/<fileName>, creating the folders that are missing
// and replacing a file of the same name only once the new content is complete on disk (a failed
// write leaves the old file as it was). fileName must already be safe (safeFileName). Answers
// with the file's full path, or with a description of the failure that a person can read.
// Blocking: call it off the GUI thread.
Result<QString> write(const QString& documents, const QString& fileName, const QString& text);
// The same for any bytes (a PDF, a text that carries its own byte-order mark).
Result<QString> writeBytes(const QString& documents, const QString& fileName, const QByteArray& bytes);

// The same on the writer thread; done runs on the GUI thread, and only when receiver still
// exists. The documents folder is read when the call is made.
void writeAsync(QObject* receiver, const QString& fileName, const QString& text, std::function<void(Result<QString>)> done);
void writeBytesAsync(QObject* receiver, const QString& fileName, const QByteArray& bytes,
                     std::function<void(Result<QString>)> done);

} // namespace ToolOutput

} // namespace corvessa
