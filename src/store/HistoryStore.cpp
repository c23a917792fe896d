#include "store/HistoryStore.h"

#include "platform/Scheduler.h"
#include "store/HistoryFileFormat.h"
#include "store/HistoryFileIo.h"
#include "store/HistoryWriter.h"
#include "store/NoteText.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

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
    m_items[row].note = NoteText::firstGraphemes(note, MaxNoteLength);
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

bool HistoryStore::saveNow()
{
    flush();
    if (!m_dirty)
        return true;
    startWrite();
    flush();
    return !m_dirty;
}

void HistoryStore::setRetryScheduler(Scheduler *scheduler)
{
    m_retries = scheduler;
}

void HistoryStore::setWriteGuard(std::function<QString()> guard)
{
    m_writeGuard = std::move(guard);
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
        m_unreadableFileOnDisk = m_foundUnreadableFile = true;
        return;
    }
    // An empty file holds nothing worth keeping. (Checked in place: trimmed() would copy it.)
    if (std::all_of(file.bytes.cbegin(), file.bytes.cend(), [](char c) {
            return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
        }))
        return;
    std::optional<QList<Measurement>> items = HistoryFileFormat::decode(file.bytes);
    if (!items) {
        m_unreadableFileOnDisk = m_foundUnreadableFile = true;
        return;
    }
    m_items = std::move(*items);
}

// While the writer is busy, changes only mark the list unsaved: when it finishes, the newest
// list goes in one job, however many changes came in between.
void HistoryStore::save()
{
    m_unsaved = true;
    m_dirty = true;
    if (!m_writing)
        startWrite();
}

void HistoryStore::startWrite()
{
    m_unsaved = false;
    if (m_writeGuard) {
        if (const QString refused = m_writeGuard(); !refused.isEmpty()) {
            setSaveProblem(refused);
            scheduleRetry();
            return;
        }
    }
    HistoryWriter::Job job{m_items, {}};
    if (m_unreadableFileOnDisk)
        job.unreadableStamp = HistoryFileIo::asideStamp(m_now());
    m_writing = true;
    m_writer->submit(std::move(job));
}

void HistoryStore::takeWriterOutcome()
{
    const std::optional<HistoryWriter::Outcome> outcome = m_writer->takeOutcome();
    if (!outcome)
        return;
    m_writing = false;
    if (outcome->movedAside) {
        m_unreadableFileOnDisk = false;
        if (!outcome->keptAs.isEmpty()) {
            m_unreadableKeptAs = outcome->keptAs;
            emit unreadableFileKept(m_unreadableKeptAs);
        }
    }
    setSaveProblem(outcome->failure ? HistoryFileIo::describe(*outcome->failure) : QString());
    if (m_unsaved) {
        startWrite();
    } else if (outcome->failure) {
        scheduleRetry();
    } else {
        m_dirty = false;
        m_retryDelayMs = FirstRetryDelayMs;
    }
}

void HistoryStore::setSaveProblem(const QString &problem)
{
    if (problem == m_saveProblem)
        return;
    m_saveProblem = problem;
    emit saveProblemChanged(m_saveProblem);
}

// One retry at a time; each failure doubles the wait, up to the longest.
void HistoryStore::scheduleRetry()
{
    if (!m_retries || m_retryScheduled)
        return;
    m_retryScheduled = true;
    const int delay = m_retryDelayMs;
    m_retryDelayMs = std::min(m_retryDelayMs * 2, LongestRetryDelayMs);
    m_retries->runAfter(delay, this, [this] {
        m_retryScheduled = false;
        if (m_dirty && !m_writing)
            save();
    });
}
