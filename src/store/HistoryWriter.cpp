#include "store/HistoryWriter.h"

#include "store/HistoryFileFormat.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>

namespace {

// Renames the file to "<name>.unreadable-<stamp>.json", or "...-2.json" and so on when taken.
// 0 or the error number; a file that is gone already counts as moved.
int moveAside(const QString &filePath, const QString &stamp)
{
    const QFileInfo info(filePath);
    if (!info.exists())
        return 0;
    const QString stem = info.absolutePath() + u'/' + info.completeBaseName() +
                         QStringLiteral(".unreadable-") + stamp;
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString target = stem + suffix;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + u'-' + QString::number(n) + suffix;
    if (std::rename(QFile::encodeName(filePath).constData(),
                    QFile::encodeName(target).constData()) != 0)
        return errno;
    return 0;
}

} // namespace

HistoryWriter::HistoryWriter(QString filePath, std::function<void()> jobDone)
    : m_filePath(std::move(filePath))
    , m_jobDone(std::move(jobDone))
    , m_thread([this] { run(); })
{}

HistoryWriter::~HistoryWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void HistoryWriter::submit(Job job)
{
    {
        std::lock_guard lock(m_mutex);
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
        lock.unlock();
        const Outcome outcome = write(m_filePath, job);
        lock.lock();
        m_outcome = outcome;
        m_working = false;
        m_wake.notify_all();
        if (m_jobDone) {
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
        if (const int error = moveAside(filePath, job.unreadableStamp)) {
            outcome.failure = Failure{Failure::Step::MoveAside, error};
            return outcome;
        }
        outcome.movedAside = true;
    }
    if (const int error = HistoryFileIo::createFolder(QFileInfo(filePath).absolutePath())) {
        outcome.failure = Failure{Failure::Step::CreateFolder, error};
        return outcome;
    }
    if (const int error =
            HistoryFileIo::replaceDurably(filePath, HistoryFileFormat::encode(job.items)))
        outcome.failure = Failure{Failure::Step::Write, error};
    return outcome;
}
