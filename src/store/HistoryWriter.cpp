/*
 * Runs save jobs for one history file on a worker thread started by the constructor. submit stores
 * a job under the mutex and wakes the thread. run takes the job, writes it with the lock released,
 * stores the outcome, clears the busy flag, wakes waitUntilIdle and then calls jobDone. write is
 * static and keeps a fixed order: move an unreadable file aside, create the folder, then replace
 * the file durably.
 */
#include "store/HistoryWriter.h"

#include "store/HistoryFileFormat.h"

#include <QFileInfo>

// The thread starts running here; m_thread is declared last, so every field that run() reads is
// already constructed.
HistoryWriter::HistoryWriter(QString filePath, std::function<void()> jobDone)
    : m_filePath(std::move(filePath))
    , m_jobDone(std::move(jobDone))
    , m_thread([this] { run(); })
{}

HistoryWriter::~HistoryWriter()
{
    {
        std::lock_guard lock(m_mutex);
        // The flag is set under the mutex so run() cannot test its wait predicate and then miss
        // this wake-up.
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void HistoryWriter::submit(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        // This replaces any job the thread has not taken yet, so only the newest list is kept.
        m_job = std::move(job);
        m_working = true;
    }
    m_wake.notify_all();
}

void HistoryWriter::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return !m_working; });
}

std::optional<HistoryWriter::Outcome> HistoryWriter::takeOutcome()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_outcome, std::nullopt);
}

void HistoryWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        // A job in hand is finished even when stopping: it is the newest list.
        m_wake.wait(lock, [this] { return m_stopping || m_job; });
        if (!m_job)
            return;
        const Job job = std::move(*m_job);
        m_job.reset();
        // The lock is released during the write, so submit, takeOutcome and waitUntilIdle never
        // wait on the disk.
        lock.unlock();
        const Outcome outcome = write(m_filePath, job);
        lock.lock();
        m_outcome = outcome;
        m_working = false;
        m_wake.notify_all();
        if (m_jobDone) {
            // jobDone runs without the lock, so it may call takeOutcome, which locks the same
            // mutex.
            lock.unlock();
            m_jobDone();
            lock.lock();
        }
    }
}

HistoryWriter::Outcome HistoryWriter::write(const QString &filePath, const Job &job)
{
    using HistoryFileIo::Failure;
    Outcome outcome;
    // What could not be read is never overwritten: it is moved aside first, and kept in place
    // (with this save skipped) if even that fails.
    if (!job.unreadableStamp.isEmpty()) {
        if (const int error =
                HistoryFileIo::moveAside(filePath, job.unreadableStamp, outcome.keptAs)) {
            outcome.failure = Failure{Failure::Step::MoveAside, error};
            return outcome;
        }
        outcome.movedAside = true;
    }
    if (const int error = HistoryFileIo::createFolder(QFileInfo(filePath).absolutePath())) {
        outcome.failure = Failure{Failure::Step::CreateFolder, error};
        return outcome;
    }
    const auto content = [&job](const HistoryFileIo::ChunkWriter &write) {
        return HistoryFileFormat::encode(job.items, write);
    };
    if (const int error = HistoryFileIo::replaceDurably(filePath, content))
        outcome.failure = HistoryFileIo::writeFailure(filePath, error);
    return outcome;
}
