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
    : HistoryStore(std::move(filePath), Loading::Now, parent)
{}

HistoryStore::HistoryStore(QString filePath, Loading loading, QObject *parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
{
    HistoryFileIo::createFolder(QFileInfo(m_filePath).absolutePath());
    HistoryFileIo::removeStaleTemporaries(m_filePath);
    m_writer = std::make_unique<HistoryWriter>(m_filePath, [this] {
        QMetaObject::invokeMethod(this, &HistoryStore::takeWriterOutcome, Qt::QueuedConnection);
    });
    m_loader = std::thread([this] {
        LoadResult result = load(m_filePath);
        {
            std::lock_guard lock(m_loadMutex);
            m_loadResult = std::move(result);
        }
        QMetaObject::invokeMethod(this, &HistoryStore::takeLoaded, Qt::QueuedConnection);
    });
    if (loading == Loading::Now)
        waitUntilLoaded();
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
    return indexRow(id);
}

int HistoryStore::indexRow(const QUuid &id) const
{
    const auto found = m_index.constFind(id);
    return found == m_index.cend() ? -1 : int(m_items.size()) - 1 - found.value();
}

// Points the ids of the first count rows at them, oldest first so the newest of duplicates wins.
void HistoryStore::indexNewest(int count)
{
    const int last = int(m_items.size()) - 1;
    for (int row = count - 1; row >= 0; --row)
        m_index.insert(m_items.at(row).id, last - row);
}

void HistoryStore::waitUntilLoaded()
{
    if (m_loader.joinable()) {
        m_loader.join();
        takeLoaded();
    }
}

void HistoryStore::takeLoaded()
{
    std::optional<LoadResult> result;
    {
        std::lock_guard lock(m_loadMutex);
        result = std::exchange(m_loadResult, std::nullopt);
    }
    if (!result)
        return;
    if (m_loader.joinable())
        m_loader.join();
    emit aboutToChange();
    m_unreadableFileOnDisk = m_foundUnreadableFile = result->unreadable;
    if (m_clearedWhileLoading) {
        // Emptied before the file was read: its rows go as well, and the file with them.
        m_unsaved = true;
    } else {
        const int added = int(m_items.size());
        if (added == 0) {
            m_items = std::move(result->items);
            m_index = std::move(result->index);
        } else {
            m_items.appendOlder(result->items);
            m_index = std::move(result->index);
            indexNewest(added);
        }
    }
    emit loaded();
    if (m_unsaved)
        startWrite();
    emit itemsChanged();
}

void HistoryStore::add(const Measurement &measurement)
{
    emit aboutToChange();
    m_items.prepend(measurement);
    m_index.insert(measurement.id, int(m_items.size()) - 1);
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
    m_items.modify(row).note = NoteText::firstGraphemes(note, MaxNoteLength);
    emit noteChanged(row);
    save();
    emit itemsChanged();
}

void HistoryStore::remove(const QUuid &removedId)
{
    // A copy: the caller's may live in a row this removes.
    const QUuid id = removedId;
    emit aboutToChange();
    int oldestRemoved = -1;
    int removedCount = 0;
    if (m_index.remove(id)) {
        for (int row = int(m_items.size()) - 1; row >= 0; --row) {
            if (m_items.at(row).id != id)
                continue;
            if (oldestRemoved < 0)
                oldestRemoved = row;
            ++removedCount;
            m_items.removeAt(row);
            emit removed(row);
        }
    }
    // The rows in front of the oldest one removed moved closer to the oldest end.
    if (removedCount > 0)
        indexNewest(oldestRemoved - removedCount + 1);
    save();
    emit itemsChanged();
}

void HistoryStore::clear()
{
    emit aboutToChange();
    m_items.clear();
    m_index.clear();
    if (!isLoaded())
        m_clearedWhileLoading = true;
    emit cleared();
    save();
    emit itemsChanged();
}

void HistoryStore::flush()
{
    waitUntilLoaded();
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

HistoryStore::LoadResult HistoryStore::load(const QString &filePath)
{
    LoadResult result;
    HistoryFileIo::ReadResult file = HistoryFileIo::readRegularFile(filePath);
    if (file.status == HistoryFileIo::ReadResult::Status::Missing)
        return result;
    if (file.status == HistoryFileIo::ReadResult::Status::Unreadable) {
        result.unreadable = true;
        return result;
    }
    // An empty file holds nothing worth keeping. (Checked in place: trimmed() would copy it.)
    if (std::all_of(file.bytes.cbegin(), file.bytes.cend(), [](char c) {
            return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
        }))
        return result;
    std::optional<QList<Measurement>> items = HistoryFileFormat::decode(file.bytes);
    if (!items) {
        result.unreadable = true;
        return result;
    }
    // The file's text is not needed once read: given back before the rows are copied into their
    // chunks, so the two never add up to the load's peak.
    file.bytes = QByteArray();
    result.items = MeasurementList(std::move(*items));
    const int last = int(result.items.size()) - 1;
    result.index.reserve(result.items.size());
    for (int row = last; row >= 0; --row)
        result.index.insert(result.items.at(row).id, last - row);
    return result;
}

// While the writer is busy, changes only mark the list unsaved: when it finishes, the newest
// list goes in one job, however many changes came in between.
void HistoryStore::save()
{
    m_unsaved = true;
    m_dirty = true;
    // Until the file is read, writing would replace it with the few rows added meanwhile.
    if (!m_writing && isLoaded())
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
