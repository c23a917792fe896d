#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <functional>

// Trips to the disk for the files the program writes (history, settings, exports), with the C
// library's error numbers kept so a failure can be told in plain words. Safe to call from any
// thread.
namespace HistoryFileIo {

// Larger files are not opened: no real history comes near it, and reading one would stall
// start-up and fill the memory.
constexpr qint64 MaxFileSize = qint64(1) << 30;

struct ReadResult {
    enum class Status { Missing, Unreadable, Read };
    Status status = Status::Missing;
    QByteArray bytes;
};

// Reads a regular file (or one a link leads to) of at most maxSize bytes. Anything else there
// (a folder, a FIFO, a device, an oversized or locked file) is Unreadable; opening never blocks.
ReadResult readRegularFile(const QString &path, qint64 maxSize = MaxFileSize);

// Follows a chain of symbolic links to its last element (which may not exist yet). The path
// itself when it is no link; the path as given after too many links.
QString resolveLinks(const QString &path);

// What a failed trip to the disk was doing, and the error number it ended with.
struct Failure {
    enum class Step { CreateFolder, Write, MoveAside };
    Step step = Step::Write;
    int errorNumber = 0;
    // Where the file's link leads, when the path is a link: a missing folder is that one's.
    QString linkTarget = {};
};

// A failed write of path with this error number, naming where its link leads when it is one.
Failure writeFailure(const QString &path, int errorNumber);

// The failure in a few plain words, e.g. "disk full".
QString describe(const Failure &failure);

// Creates the folder and any missing parents; 0 or the error number.
int createFolder(const QString &folder);

enum class NewFileAccess {
    Private, // only the user may read it
    Default, // as the user's file-creation mask allows (an exported file)
};

// Replaces the file at the end of path's link chain with bytes: written to a temporary file
// beside it, every write and the sync checked (a full disk may only tell at the sync or the
// close), renamed over it, then the folder synced. A crash, power cut or failed write leaves the
// old file whole or the new one, never a part, and a failure leaves no temporary file. An
// existing file keeps its permissions. 0 or the error number.
int replaceDurably(const QString &path, const QByteArray &bytes,
                   NewFileAccess access = NewFileAccess::Private);

// Writes one piece of a file; 0 or the error number.
using ChunkWriter = std::function<int(QByteArrayView)>;
// Produces a file's content through the writer it is given, piece by piece; 0 or the first error.
using ContentWriter = std::function<int(const ChunkWriter &)>;

// The same, with the content produced while it is written, so a long file is never held whole.
int replaceDurably(const QString &path, const ContentWriter &content,
                   NewFileAccess access = NewFileAccess::Private);

// Renames an unreadable file (or whatever else is in its place) to
// "<name>.unreadable-<stamp>.<suffix>", or "...-2.<suffix>" and so on when taken, so nothing in
// it is lost. 0 or the error number; nothing there counts as moved and leaves keptAs empty,
// else keptAs is the new file name.
int moveAside(const QString &path, const QString &stamp, QString &keptAs);

// The stamp moveAside names a file with: the UTC time as 20251216T093000Z.
QString asideStamp(const QDateTime &now);

// Removes the temporary files replaceDurably leaves behind when the process dies mid-save (only
// names of that exact form, beside the end of path's link chain). Returns how many went.
int removeStaleTemporaries(const QString &path);

// The name pattern of those temporary files for a file name, "history.json" -> a regular
// expression matching "history.json.saving-" and six letters or digits.
QString temporaryNamePattern(const QString &fileName);

} // namespace HistoryFileIo
