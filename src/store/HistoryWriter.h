#pragma once

#include "store/HistoryFileIo.h"
#include "store/MeasurementList.h"

#include <QList>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Writes the history file on its own thread, one job at a time, so the interface never waits for
// encoding, the disk or fsync.
class HistoryWriter {
public:
    struct Job {
        // A copy of the list: its chunks are shared, so handing it over costs next to nothing.
        MeasurementList items;
        // Set when an unreadable file is in the way: it is moved aside to
        // "<name>.unreadable-<stamp>.json" before the list is written.
        QString unreadableStamp;
    };
    struct Outcome {
        std::optional<HistoryFileIo::Failure> failure;
        bool movedAside = false;
        // The name the unreadable file was given, when there was one to move.
        QString keptAs;
    };

    // jobDone runs on the writer's thread after each job; fetch the outcome with takeOutcome().
    HistoryWriter(QString filePath, std::function<void()> jobDone);
    // Finishes the job in hand, then stops the thread.
    ~HistoryWriter();
    HistoryWriter(const HistoryWriter &) = delete;
    HistoryWriter &operator=(const HistoryWriter &) = delete;

    // Starts a job; the caller submits the next one only after the outcome of this one.
    void submit(Job job);
    // Blocks until the job in hand is done.
    void waitUntilIdle();
    // The outcome of the last finished job, once.
    std::optional<Outcome> takeOutcome();

    // The steps of one job, on the calling thread.
    static Outcome write(const QString &filePath, const Job &job);

private:
    void run();

    const QString m_filePath;
    const std::function<void()> m_jobDone;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Job> m_job;
    bool m_working = false;
    std::optional<Outcome> m_outcome;
    bool m_stopping = false;
    std::thread m_thread;
};
