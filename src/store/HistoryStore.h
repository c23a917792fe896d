#pragma once

#include "store/Measurement.h"
#include "store/MeasurementList.h"
#include "store/NoteText.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class HistoryWriter;
class Scheduler;

// Every finished measurement, newest first, mirrored in one pretty-printed JSON file. After each
// change a background writer replaces the file with the newest list (bursts of changes coalesce
// into one write), so the interface never waits on the disk; flush() waits for it. An unreadable
// file gives an empty history; it is moved aside to "<name>.unreadable-<UTC time>.json" before
// the first save so nothing in it is lost.
//
// Loading may run on a thread of its own (a long history takes a while to read): the interface
// goes on meanwhile. Measurements added while it runs are kept in front of the loaded ones, and
// nothing is written until the file has been read, so the load never overwrites them nor they
// the file.
//
// Signals of one change, in order: aboutToChange(), the row signal(s) once the list has changed,
// then itemsChanged(). The file follows a moment later.
class HistoryStore : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxNoteLength = NoteText::MaxLength; // grapheme clusters

    enum class Loading { Now, InBackground };

    // Creates the file's folder if needed, clears temporary files a killed save left behind and
    // loads the file, at once or on a thread of its own.
    explicit HistoryStore(QString filePath, QObject *parent = nullptr);
    HistoryStore(QString filePath, Loading loading, QObject *parent = nullptr);
    // Waits for the newest list to be written.
    ~HistoryStore() override;

    // <generic data folder>/Linnaro/history.json.
    static QString defaultFilePath();

    QString filePath() const { return m_filePath; }
    const MeasurementList &items() const { return m_items; }
    // The row of the newest measurement with this id, or -1; found through a hash.
    int indexOf(const QUuid &id) const;
    // False while the file is still being read in the background.
    bool isLoaded() const { return !m_loader.joinable(); }
    // Blocks until the file is read and its rows are in items().
    void waitUntilLoaded();

    // Inserts at index 0, then saves.
    void add(const Measurement &measurement);
    // Keeps the first 32 grapheme clusters of note; an unknown id changes and writes nothing.
    void setNote(const QUuid &id, const QString &note);
    // Removes every item with this id, then saves (even when none matched).
    void remove(const QUuid &id);
    // Empties the list, then saves.
    void clear();

    // Blocks until the newest list is on disk (or its save failed), after the load if one is
    // running. For quitting and tests.
    void flush();

    // Why the last save failed, in a few plain words ("disk full"); empty once a save succeeds.
    // Every later change tries again, and so does the retry scheduler when one is set.
    QString saveProblem() const { return m_saveProblem; }
    // True while a change is not on disk yet (being written, or its save failed).
    bool hasUnsavedChanges() const { return m_dirty; }
    // Waits for the save in hand and, if the list is still not on disk, tries once more and
    // waits for that. True when everything is saved. For quitting.
    bool saveNow();

    // Retries a failed save on its own after 1 s, then 2, 4, ... up to 30 s between tries,
    // until one succeeds. Without a scheduler only the next change tries again.
    void setRetryScheduler(Scheduler *scheduler);
    static constexpr int FirstRetryDelayMs = 1000;
    static constexpr int LongestRetryDelayMs = 30000;

    // Asked before every save: empty when this process may write the file, else why not (the
    // save is then skipped and retried like a failed one).
    void setWriteGuard(std::function<QString()> guard);

    // The file found at creation could not be read (it is kept: moved aside before the first
    // save), and the name it was kept under once it has been moved.
    bool foundUnreadableFile() const { return m_foundUnreadableFile; }
    QString unreadableFileKeptAs() const { return m_unreadableKeptAs; }

    // The moment used to name a moved-aside unreadable file; the current time by default.
    void setClock(std::function<QDateTime()> now);

signals:
    void aboutToChange();
    void inserted(int row);
    void noteChanged(int row);
    void removed(int row); // one per removed row, highest row first
    void cleared();
    void itemsChanged();
    void saveProblemChanged(const QString &problem);
    // The file's rows joined the list (after aboutToChange(), before itemsChanged()).
    void loaded();
    void unreadableFileKept(const QString &name);

private:
    struct LoadResult {
        MeasurementList items;
        // Position counted from the oldest row of items, by id (newest of duplicates).
        QHash<QUuid, int> index;
        bool unreadable = false;
    };
    static LoadResult load(const QString &filePath);
    void takeLoaded();
    int indexRow(const QUuid &id) const;
    void indexNewest(int count);
    void save();
    void startWrite();
    void takeWriterOutcome();
    void setSaveProblem(const QString &problem);
    void scheduleRetry();

    QString m_filePath;
    MeasurementList m_items;
    // id -> position counted from the oldest row, so a measurement added in front moves none.
    QHash<QUuid, int> m_index;
    std::thread m_loader;
    std::mutex m_loadMutex;
    std::optional<LoadResult> m_loadResult;
    // Cleared while loading: the file's rows go too when they arrive.
    bool m_clearedWhileLoading = false;
    bool m_unreadableFileOnDisk = false;
    bool m_foundUnreadableFile = false;
    QString m_unreadableKeptAs;
    // Some change has not reached the disk yet.
    bool m_dirty = false;
    Scheduler *m_retries = nullptr;
    bool m_retryScheduled = false;
    int m_retryDelayMs = FirstRetryDelayMs;
    std::function<QString()> m_writeGuard;
    // A change is waiting for the writer to finish the job in hand.
    bool m_unsaved = false;
    bool m_writing = false;
    QString m_saveProblem;
    std::function<QDateTime()> m_now;
    std::unique_ptr<HistoryWriter> m_writer;
};
