// Helper of HistoryCrashTest: adds measurements and types notes into a history file for ever,
// printing "saved N" each time the list up to measurement N is confirmed on disk. The test kills
// it at random moments.
#include "store/HistoryStore.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    HistoryStore store(QString::fromLocal8Bit(argv[1]));
    qint64 next = 1;
    for (const Measurement &m : store.items())
        next = std::max(next, m.value + 1);
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (;; ++next) {
        const Measurement m{QUuid::createUuid(), start.addSecs(next), Axis::Horizontal, next, {},
                            QStringLiteral("px")};
        store.add(m);
        // A burst of keystrokes the writer coalesces, while earlier saves may still be going.
        QString note;
        for (QChar c : QStringLiteral("gutter %1").arg(next)) {
            note += c;
            store.setNote(m.id, note);
            app.processEvents();
        }
        store.flush();
        std::printf("saved %lld\n", static_cast<long long>(next));
        std::fflush(stdout);
    }
}
