#include "store/HistoryStore.h"

#include "store/HistoryFileFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextBoundaryFinder>
#include <cstdio>

namespace {

HistoryStore *sharedStore = nullptr;

QString firstGraphemes(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int i = 0; i < count; ++i) {
        if (finder.toNextBoundary() < 0)
            return text;
    }
    return text.left(finder.position());
}

// Writes a sibling temporary file and renames it over the target, so a reader sees the old or
// the new file, never half of one. Unlike QSaveFile this does not fsync: a save runs on every
// note keystroke, and a 2 MB fsync per keystroke stalls typing for longer than a frame.
void writeAtomically(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return;
    file.close();
    file.setAutoRemove(false);
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0)
        QFile::remove(file.fileName());
}

} // namespace

HistoryStore::HistoryStore(QString filePath, QObject *parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
{
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    load();
}

HistoryStore::~HistoryStore() = default;

QString HistoryStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Linnaro/history.json");
}

HistoryStore &HistoryStore::shared()
{
    Q_ASSERT_X(sharedStore, "HistoryStore::shared", "no HistoryStore registered");
    return *sharedStore;
}

void HistoryStore::setShared(HistoryStore *store)
{
    sharedStore = store;
}

int HistoryStore::indexOf(const QUuid &id) const
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).id == id)
            return row;
    }
    return -1;
}

void HistoryStore::add(const Measurement &measurement)
{
    emit aboutToChange();
    m_items.prepend(measurement);
    m_fragments.prepend(QByteArray());
    emit inserted(0);
    save();
    emit itemsChanged();
}

void HistoryStore::setNote(const QUuid &id, const QString &note)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    emit aboutToChange();
    m_items[row].note = firstGraphemes(note, MaxNoteLength);
    m_fragments[row].clear();
    emit noteChanged(row);
    save();
    emit itemsChanged();
}

void HistoryStore::remove(const QUuid &id)
{
    emit aboutToChange();
    for (int row = m_items.size() - 1; row >= 0; --row) {
        if (m_items.at(row).id != id)
            continue;
        m_items.removeAt(row);
        m_fragments.removeAt(row);
        emit removed(row);
    }
    save();
    emit itemsChanged();
}

void HistoryStore::clear()
{
    emit aboutToChange();
    m_items.clear();
    m_fragments.clear();
    emit cleared();
    save();
    emit itemsChanged();
}

void HistoryStore::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
}

void HistoryStore::load()
{
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_unreadableFileOnDisk = true;
        return;
    }
    const QByteArray bytes = file.readAll();
    // An empty file holds nothing worth keeping.
    if (bytes.trimmed().isEmpty())
        return;
    std::optional<QList<Measurement>> items = HistoryFileFormat::decode(bytes);
    if (!items) {
        m_unreadableFileOnDisk = true;
        return;
    }
    m_items = std::move(*items);
    m_fragments = QList<QByteArray>(m_items.size());
}

void HistoryStore::save()
{
    // What could not be read is never overwritten: it is moved aside first, and kept in place
    // (with this save skipped) if even that fails.
    if (m_unreadableFileOnDisk && !moveUnreadableFileAside())
        return;

    for (int row = 0; row < m_items.size(); ++row) {
        if (m_fragments.at(row).isEmpty())
            m_fragments[row] = HistoryFileFormat::encodeElement(m_items.at(row));
    }
    const QByteArray bytes = HistoryFileFormat::joinElements(m_fragments);

    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    writeAtomically(m_filePath, bytes);
}

bool HistoryStore::moveUnreadableFileAside()
{
    const QFileInfo info(m_filePath);
    if (!info.exists()) {
        m_unreadableFileOnDisk = false;
        return true;
    }
    const QString stamp = m_now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString stem = info.absolutePath() + u'/' + info.completeBaseName() +
                         QStringLiteral(".unreadable-") + stamp;
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString target = stem + suffix;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + u'-' + QString::number(n) + suffix;

    if (!QFile::rename(m_filePath, target))
        return false;
    m_unreadableFileOnDisk = false;
    return true;
}
