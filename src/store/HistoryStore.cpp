#include "store/HistoryStore.h"

#include "store/HistoryFileFormat.h"
#include "store/HistoryFileIo.h"
#include "store/HistoryWriter.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

QString firstGraphemes(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int i = 0; i < count; ++i) {
        if (finder.toNextBoundary() < 0)
            return text;
    }
    return text.left(finder.position());
}

} // namespace

HistoryStore::HistoryStore(QString filePath, QObject *parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
{
    HistoryFileIo::createFolder(QFileInfo(m_filePath).absolutePath());
    HistoryFileIo::removeStaleTemporaries(m_filePath);
    load();
    m_writer = std::make_unique<HistoryWriter>(m_filePath, [this] {
        QMetaObject::invokeMethod(this, &HistoryStore::takeWriterOutcome, Qt::QueuedConnection);
    });
}

HistoryStore::~HistoryStore()
{
    flush();
}

QString HistoryStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Linnaro/history.json");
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
        emit removed(row);
    }
    save();
    emit itemsChanged();
}

void HistoryStore::clear()
{
    emit aboutToChange();
    m_items.clear();
    emit cleared();
    save();
    emit itemsChanged();
}

void HistoryStore::flush()
{
    while (m_writing) {
        m_writer->waitUntilIdle();
        takeWriterOutcome();
    }
}

void HistoryStore::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
}

void HistoryStore::load()
{
    const HistoryFileIo::ReadResult file = HistoryFileIo::readRegularFile(m_filePath);
    if (file.status == HistoryFileIo::ReadResult::Status::Missing)
        return;
    if (file.status == HistoryFileIo::ReadResult::Status::Unreadable) {
        m_unreadableFileOnDisk = true;
        return;
    }
    // An empty file holds nothing worth keeping. (Checked in place: trimmed() would copy it.)
    if (std::all_of(file.bytes.cbegin(), file.bytes.cend(), [](char c) {
            return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
        }))
        return;
    std::optional<QList<Measurement>> items = HistoryFileFormat::decode(file.bytes);
    if (!items) {
        m_unreadableFileOnDisk = true;
        return;
    }
    m_items = std::move(*items);
}

// While the writer is busy, changes only mark the list unsaved: when it finishes, the newest
// list goes in one job, however many changes came in between.
void HistoryStore::save()
{
    m_unsaved = true;
    if (!m_writing)
        startWrite();
}

void HistoryStore::startWrite()
{
    HistoryWriter::Job job{m_items, {}};
    if (m_unreadableFileOnDisk)
        job.unreadableStamp = m_now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    m_unsaved = false;
    m_writing = true;
    m_writer->submit(std::move(job));
}

void HistoryStore::takeWriterOutcome()
{
    const std::optional<HistoryWriter::Outcome> outcome = m_writer->takeOutcome();
    if (!outcome)
        return;
    m_writing = false;
    if (outcome->movedAside)
        m_unreadableFileOnDisk = false;
    const QString problem =
        outcome->failure ? HistoryFileIo::describe(*outcome->failure) : QString();
    if (problem != m_saveProblem) {
        m_saveProblem = problem;
        emit saveProblemChanged(m_saveProblem);
    }
    if (m_unsaved)
        startWrite();
}
