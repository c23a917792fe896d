/*
 * POSIX calls behind the program's file reads and writes, each returning the C library's error
 * number as an int. replaceDurably resolves links, creates a mkstemp file next to the target named
 * with TemporaryInfix, and sets its permissions. It then streams the content through writePiece,
 * syncs and closes the file, renames it over the target and syncs the folder.
 * removeStaleTemporaries later finds leftovers by the same infix through temporaryNamePattern.
 * writeFailure and describe turn an error number into a short phrase, and moveAside renames a
 * damaged file under an asideStamp stamp.
 */
#include "store/HistoryFileIo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HistoryFileIo {

namespace {

// The kernel gives up after 40 links as well.
constexpr int MaxLinkHops = 40;
// Equal to the mode mkstemp creates with, so a Private new file needs no fchmod.
constexpr mode_t NewFileMode = 0600;
// Reduced by the creation mask: with a mask of 022 an exported file gets 0644.
constexpr mode_t SharedFileMode = 0666;
// The temporary names of replaceDurably and the clean-up in removeStaleTemporaries both hang on
// this infix.
const QString TemporaryInfix = QStringLiteral(".saving-");

QByteArray native(const QString &path)
{
    // The POSIX calls take paths in the local 8-bit file name encoding.
    return QFile::encodeName(path);
}

// Closes a file descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    // -1 after close(), which also keeps the destructor from closing the descriptor a second time.
    int get() const { return m_fd; }
    // Closes now, reporting a late write error (some file systems only tell at close).
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        // errno is read straight after ::close, before any other call can change it.
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

int writeAll(int fd, QByteArrayView bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    // A write may take fewer bytes than asked, so it loops until all are written; an interrupted
    // call is retried.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

// The process's file-creation mask. Reading it means setting it, so it is set straight back.
mode_t creationMask()
{
    // umask both sets and returns the mask, so 022 stands only until the next line restores the
    // old value.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

int syncFolder(const QString &folder)
{
    // A folder is synced through a read-only descriptor so that the rename's entry reaches the
    // disk.
    Descriptor dir(::open(native(folder).constData(), O_RDONLY | O_CLOEXEC));
    if (dir.get() < 0)
        return errno;
    // Some file systems cannot sync a folder; the rename is then as durable as they allow.
    if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return errno;
    return 0;
}

} // namespace

ReadResult readRegularFile(const QString &path, qint64 maxSize)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    Descriptor fd(::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        // A dangling link is no file yet; the first save writes where it leads.
        return {errno == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Unreadable, {}};
    }
    struct stat info {};
    // fstat on the opened descriptor checks the very file that is read, after any links.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxSize)
        return {ReadResult::Status::Unreadable, {}};

    QByteArray bytes;
    // Sized from fstat: bytes added later are not read, and a file that shrank is cut back by the
    // truncate below.
    bytes.resize(qsizetype(info.st_size));
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {ReadResult::Status::Unreadable, {}};
        if (got == 0)
            break; // shrank while reading
        filled += got;
    }
    bytes.truncate(filled);
    return {ReadResult::Status::Read, bytes};
}

QString resolveLinks(const QString &path)
{
    // A relative path is made absolute against the current folder first.
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        const QByteArray link = native(current);
        // readlink writes no terminating zero, so the buffer is cut to the returned length.
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
        // An unreadable link ends the walk at the last path reached.
        if (length < 0)
            return current;
        target.truncate(length);
        // A relative target is taken from the link's own folder: a link /a/b/h to ../c/h leads to
        // /a/c/h.
        current = QDir::cleanPath(info.absoluteDir().absoluteFilePath(QFile::decodeName(target)));
    }
    return current;
}

Failure writeFailure(const QString &path, int errorNumber)
{
    const QString target = resolveLinks(path);
    // linkTarget stays empty when no link was followed, which tells describe which phrase to use.
    const bool isLink = target != QFileInfo(path).absoluteFilePath();
    return Failure{Failure::Step::Write, errorNumber, isLink ? target : QString()};
}

QString describe(const Failure &failure)
{
    // Space and read-only errors win over the step, so a full disk reads "disk full" whatever was
    // being done.
    switch (failure.errorNumber) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QCoreApplication::translate("HistoryFileIo", "disk full");
    case EROFS:
        return QCoreApplication::translate("HistoryFileIo", "the disk is read-only");
    default:
        break;
    }
    // Only a Write failure goes on to the error-specific phrases below.
    switch (failure.step) {
    case Failure::Step::CreateFolder:
        return QCoreApplication::translate("HistoryFileIo", "its folder can't be created");
    case Failure::Step::MoveAside:
        return QCoreApplication::translate("HistoryFileIo",
                                           "the unreadable file in its place can't be moved aside");
    case Failure::Step::Write:
        break;
    }
    switch (failure.errorNumber) {
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("HistoryFileIo", "the folder is read-only");
    case ENOENT:
    case ENOTDIR:
        if (!failure.linkTarget.isEmpty())
            return QCoreApplication::translate("HistoryFileIo",
                                               "it links to %1, whose folder is missing")
                .arg(QDir::toNativeSeparators(failure.linkTarget));
        return QCoreApplication::translate("HistoryFileIo", "its folder is missing");
    case ELOOP:
        return QCoreApplication::translate("HistoryFileIo", "too many links lead to it");
    case EISDIR:
        return QCoreApplication::translate("HistoryFileIo", "a folder is in its place");
    case EIO:
        return QCoreApplication::translate("HistoryFileIo", "a disk error");
    default:
        // Lower-cased so the system's text fits inside a sentence.
        return QString::fromLocal8Bit(std::strerror(failure.errorNumber)).toLower();
    }
}

int createFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return 0;
    QString existing = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QStringList missing;
    // Walks up to the first entry that exists or is a link, collecting the missing folders from
    // the top down: for /h/u/a/b with /h/u present, missing is /h/u/a, then /h/u/a/b.
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        missing.prepend(existing);
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            break;
        existing = parent;
    }
    // Nothing missing while folder is no folder means a file or a link is in the way.
    if (missing.isEmpty())
        return ENOTDIR; // something that is no folder is in the way
    for (const QString &dir : missing) {
        // EEXIST is tolerated when another process created the folder meanwhile; 0777 is reduced
        // by the creation mask.
        if (::mkdir(native(dir).constData(), 0777) != 0 && errno != EEXIST)
            return errno;
    }
    // A final check catches a path that still ends up at no folder.
    return QFileInfo(folder).isDir() ? 0 : ENOTDIR;
}

int replaceDurably(const QString &path, const QByteArray &bytes, NewFileAccess access)
{
    return replaceDurably(
        path, [&bytes](const ChunkWriter &write) { return write(bytes); }, access);
}

int replaceDurably(const QString &path, const ContentWriter &content, NewFileAccess access)
{
    const QString target = resolveLinks(path);
    const QFileInfo targetInfo(target);
    // The temporary file sits beside the target so the rename stays within one file system.
    QByteArray pattern = native(target + TemporaryInfix + QStringLiteral("XXXXXX"));
    Descriptor fd(::mkstemp(pattern.data()));
    if (fd.get() < 0)
        return errno;
    ::fcntl(fd.get(), F_SETFD, FD_CLOEXEC);
    // Used on every failure after mkstemp, so no temporary file outlives a failed save; the
    // Descriptor still closes it.
    const auto fail = [&pattern](int error) {
        ::unlink(pattern.constData());
        return error;
    };

    mode_t mode = access == NewFileAccess::Private ? NewFileMode : SharedFileMode & ~creationMask();
    struct stat existing {};
    // A link chain is already resolved, so this keeps the existing file's permission bits, special
    // bits included.
    if (::stat(native(target).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        mode = existing.st_mode & 07777;
    if (mode != NewFileMode && ::fchmod(fd.get(), mode) != 0) // mkstemp made it 0600
        return fail(errno);
    const int descriptor = fd.get();
    off_t written = 0;
    // written tracks the file offset, which sync_file_range needs for each piece.
    const auto writePiece = [descriptor, &written](QByteArrayView piece) {
        if (const int error = writeAll(descriptor, piece))
            return error;
#ifdef __linux__
        // The disk starts on each piece while the next is produced, so the sync below finds
        // little left to do; a failure here is only a lost head start.
        ::sync_file_range(descriptor, written, off_t(piece.size()), SYNC_FILE_RANGE_WRITE);
#endif
        written += off_t(piece.size());
        return 0;
    };
    if (const int error = content(writePiece))
        return fail(error);
    // Data is synced before the rename, so the name never points at an incomplete file.
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    if (const int error = fd.close())
        return fail(error);
    if (::rename(pattern.constData(), native(target).constData()) != 0)
        return fail(errno);
    // Once the rename is done, a folder sync error is still returned even though the file is
    // already replaced.
    return syncFolder(targetInfo.absolutePath());
}

int moveAside(const QString &path, const QString &stamp, QString &keptAs)
{
    const QFileInfo info(path);
    // A dangling link counts as nothing there: 0 is returned and keptAs is left as it was.
    if (!info.exists())
        return 0;
    // "history.json" with stamp S becomes "history.unreadable-S.json", then
    // "history.unreadable-S-2.json" when that is taken.
    const QString stem = info.absolutePath() + u'/' + info.completeBaseName() +
                         QStringLiteral(".unreadable-") + stamp;
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString target = stem + suffix;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + u'-' + QString::number(n) + suffix;
    if (::rename(native(path).constData(), native(target).constData()) != 0)
        return errno;
    keptAs = QFileInfo(target).fileName();
    return 0;
}

QString asideStamp(const QDateTime &now)
{
    // The quoted T and Z are written literally.
    return now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

QString temporaryNamePattern(const QString &fileName)
{
    // Escaped so the dots match only dots, and anchored, so only the six letters or digits mkstemp
    // puts in place of XXXXXX fit.
    return u'^' + QRegularExpression::escape(fileName + TemporaryInfix) +
           QStringLiteral("[A-Za-z0-9]{6}$");
}

int removeStaleTemporaries(const QString &path)
{
    const QFileInfo target(resolveLinks(path));
    const QRegularExpression ours(temporaryNamePattern(target.fileName()));
    QDir folder = target.absoluteDir();
    int removed = 0;
    // The wildcard only narrows the listing; Hidden also lists names that begin with a dot. The
    // regular expression below decides.
    const QStringList names = folder.entryList({target.fileName() + TemporaryInfix + u'*'},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QFileInfo entry(folder.filePath(name));
        // Links are skipped, not followed, so only regular files with an exactly matching name are
        // removed.
        if (!ours.match(name).hasMatch() || entry.isSymLink() || !entry.isFile())
            continue;
        // A removal that fails is passed over and not counted.
        if (folder.remove(name))
            ++removed;
    }
    return removed;
}

} // namespace HistoryFileIo
