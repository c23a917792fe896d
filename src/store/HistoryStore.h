#pragma once

#include "store/Measurement.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>

// Every finished measurement, newest first, mirrored in one pretty-printed JSON file that is
// rewritten after each change. An unreadable file gives an empty history; it is moved aside to
// "<name>.unreadable-<UTC time>.json" before the first save so nothing in it is lost.
//
// Signals of one change, in order: aboutToChange(), the row signal(s) once the list has changed,
// then itemsChanged() after the file is written.
class HistoryStore : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxNoteLength = 32; // grapheme clusters

    // Creates the file's folder if needed and loads the file at once.
    explicit HistoryStore(QString filePath, QObject *parent = nullptr);
    ~HistoryStore() override;

    // <generic data folder>/Linnaro/history.json.
    static QString defaultFilePath();

    // The instance the application registered.
    static HistoryStore &shared();
    static void setShared(HistoryStore *store);

    QString filePath() const { return m_filePath; }
    const QList<Measurement> &items() const { return m_items; }
    int indexOf(const QUuid &id) const;

    // Inserts at index 0, then saves.
    void add(const Measurement &measurement);
    // Keeps the first 32 grapheme clusters of note; an unknown id changes and writes nothing.
    void setNote(const QUuid &id, const QString &note);
    // Removes every item with this id, then saves (even when none matched).
    void remove(const QUuid &id);
    // Empties the list, then saves.
    void clear();

    // The moment used to name a moved-aside unreadable file; the current time by default.
    void setClock(std::function<QDateTime()> now);

signals:
    void aboutToChange();
    void inserted(int row);
    void noteChanged(int row);
    void removed(int row); // one per removed row, highest row first
    void cleared();
    void itemsChanged();

private:
    void load();
    void save();
    bool moveUnreadableFileAside();

    QString m_filePath;
    QList<Measurement> m_items;
    // Each item's pretty-printed JSON, indented as an array element, parallel to m_items.
    QList<QByteArray> m_fragments;
    bool m_unreadableFileOnDisk = false;
    std::function<QDateTime()> m_now;
};
