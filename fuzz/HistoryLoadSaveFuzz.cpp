// The store's whole path from a file of any bytes to the next save: the new list lands on disk
// readable and complete, and an unreadable file is kept aside byte for byte, never lost.
#include "store/HistoryFileFormat.h"
#include "store/HistoryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray original(reinterpret_cast<const char *>(data), qsizetype(size));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.json"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(original);
    }
    QList<Measurement> expected;
    {
        HistoryStore store(path);
        Measurement added{
            QUuid::createUuid(),    QDateTime(QDate(2026, 12, 16), QTime(10, 0), Qt::UTC),
            Axis::Vertical,         42,
            QStringLiteral("fuzz"), QStringLiteral("px")};
        // A length goes through the save path as well.
        added.length = RealLength{11.1125, QStringLiteral("mm")};
        store.add(added);
        store.flush();
        if (!store.saveProblem().isEmpty())
            std::abort();
        expected = store.items().toList();
    }
    if (HistoryFileFormat::decode(readAll(path)) != expected)
        std::abort();

    // A blank or readable file is built on; anything else is kept aside byte for byte.
    const QStringList aside =
        QDir(dir.path()).entryList({QStringLiteral("history.unreadable-*")}, QDir::Files);
    const std::optional<QList<Measurement>> readable = HistoryFileFormat::decode(original);
    if (original.trimmed().isEmpty() || readable) {
        if (!aside.isEmpty() || expected.mid(1) != readable.value_or(QList<Measurement>()))
            std::abort();
    } else if (aside.size() != 1 || readAll(dir.filePath(aside.first())) != original ||
               expected.size() != 1) {
        std::abort();
    }
    return 0;
}
