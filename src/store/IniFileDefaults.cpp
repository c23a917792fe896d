#include "store/IniFileDefaults.h"

#include "store/IniText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>

namespace {

// Every value of the file, read with QSettings' own reader (which never writes unless assigned)
// from a private copy: QSettings keeps parsed files in a process-wide cache that trusts size and
// modification time, and a quick rewrite of the same size can fool it.
QHash<QString, QVariant> readValues(const QString &path)
{
    QFile file(path);
    QTemporaryFile copy;
    if (!file.open(QIODevice::ReadOnly) || !copy.open())
        return {};
    copy.write(file.readAll());
    copy.close();
    const QSettings reader(copy.fileName(), QSettings::IniFormat);
    QHash<QString, QVariant> values;
    for (const QString &key : reader.allKeys())
        values.insert(key, reader.value(key));
    return values;
}

} // namespace

IniFileDefaults::IniFileDefaults(QString path)
    : m_path(std::move(path))
    , m_values(readValues(m_path))
{}

QVariant IniFileDefaults::value(const QString &key) const
{
    return m_values.value(key);
}

void IniFileDefaults::setValue(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
    // The file as it is now, so that lines edited by hand meanwhile are kept too.
    QByteArray text;
    if (QFile file(m_path); file.open(QIODevice::ReadOnly))
        text = file.readAll();
    else if (file.exists())
        return; // unreadable: writing would lose what it holds
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write(IniText::withValue(text, key, value));
    out.commit();
}
