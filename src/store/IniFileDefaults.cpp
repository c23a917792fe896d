#include "store/IniFileDefaults.h"

#include "store/HistoryFileIo.h"
#include "store/IniText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

namespace {

using HistoryFileIo::ReadResult;

// No settings file comes near this; a larger one is no settings file.
constexpr qint64 MaxFileSize = qint64(16) << 20;

// Every value of the text, read with QSettings' own reader (which never writes unless assigned)
// from a private copy: QSettings keeps parsed files in a process-wide cache that trusts size and
// modification time, and a quick rewrite of the same size can fool it.
QHash<QString, QVariant> readValues(const QByteArray &text)
{
    QTemporaryFile copy;
    if (!copy.open())
        return {};
    copy.write(text);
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
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
{
    const ReadResult file = HistoryFileIo::readRegularFile(m_path, MaxFileSize);
    m_unreadableFileInPlace = file.status == ReadResult::Status::Unreadable;
    if (file.status == ReadResult::Status::Read)
        m_values = readValues(file.bytes);
}

QVariant IniFileDefaults::value(const QString &key) const
{
    return m_values.value(key);
}

void IniFileDefaults::setValue(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
    m_unwritten.removeAll(key);
    m_unwritten.append(key);
    const QString problem = write();
    if (problem == m_writeProblem)
        return;
    m_writeProblem = problem;
    tellWriteProblemChanged();
}

// Every assigned key not on disk yet goes in one write. Empty when they are all on disk, else
// why not.
QString IniFileDefaults::write()
{
    using HistoryFileIo::Failure;
    if (m_unreadableFileInPlace) {
        QString keptAs;
        if (const int error =
                HistoryFileIo::moveAside(m_path, HistoryFileIo::asideStamp(m_now()), keptAs))
            return HistoryFileIo::describe(Failure{Failure::Step::MoveAside, error});
        m_unreadableFileInPlace = false;
    }
    // The file as it is now, so that lines edited by hand meanwhile are kept too.
    const ReadResult file = HistoryFileIo::readRegularFile(m_path, MaxFileSize);
    if (file.status == ReadResult::Status::Unreadable)
        return QCoreApplication::translate(
            "IniFileDefaults", "the file can't be read"); // writing would lose what it holds
    if (const int error = HistoryFileIo::createFolder(QFileInfo(m_path).absolutePath()))
        return HistoryFileIo::describe(Failure{Failure::Step::CreateFolder, error});
    QByteArray text = file.bytes;
    for (const QString &key : std::as_const(m_unwritten))
        text = IniText::withValue(text, key, m_values.value(key));
    if (const int error =
            HistoryFileIo::replaceDurably(m_path, text, HistoryFileIo::NewFileAccess::Default))
        return HistoryFileIo::describe(HistoryFileIo::writeFailure(m_path, error));
    m_unwritten.clear();
    return {};
}
