#pragma once

#include "store/UserDefaults.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

// Preferences in an INI file as QSettings writes it, but written one line at a time: assigning
// a key rewrites that key's value (or adds its line) and keeps every other byte of the file,
// so comments, unknown keys and values this program cannot read survive. Values are read once,
// at creation, with QSettings' own reader. The file is opened like the history: only a regular
// file is read, without ever blocking; anything else in its place (a FIFO, a folder, a device)
// gives the defaults and is moved aside to "<name>.unreadable-<UTC time>.conf" by the first
// write. Every write replaces the file whole and durably, or leaves it as it was; keys a failed
// write could not store go with the next one.
class IniFileDefaults final : public UserDefaults {
public:
    explicit IniFileDefaults(QString path);

    QString fileName() const { return m_path; }

    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    QString writeProblem() const override { return m_writeProblem; }

    // The moment used to name a moved-aside file; the current time by default.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

private:
    QString write();

    QString m_path;
    QHash<QString, QVariant> m_values;
    bool m_unreadableFileInPlace = false;
    // Assigned keys whose last write failed, in the order assigned: the next write takes them.
    QStringList m_unwritten;
    QString m_writeProblem;
    std::function<QDateTime()> m_now;
};
