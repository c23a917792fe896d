// A stand-in for the program's start: takes the single-instance decision over the given lock and
// socket paths and says on stdout what it became. A primary stays up, printing each request it
// receives ("reopen" by default), until it is terminated. A third argument is the request sent.
// Each line on a primary's stdin asks whether it may save now, answered "save allowed" or
// "save refused: <why>".
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: single-instance-probe LOCK SOCKET [REQUEST]\n");
        return 2;
    }
    SingleInstance instance(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                            argc == 4 ? QByteArray(argv[3])
                                      : QByteArray(SingleInstance::ReopenRequest));
    auto say = [](const char *line) {
        std::printf("%s\n", line);
        std::fflush(stdout);
    };
    switch (instance.start()) {
    case SingleInstance::Outcome::HandedOver:
        say("handed-over");
        return 0;
    case SingleInstance::Outcome::Unreachable:
        std::fprintf(stderr, "%s\n", qPrintable(instance.unreachableMessage()));
        return 1;
    case SingleInstance::Outcome::Primary:
        if (!instance.socketProblem().isEmpty())
            std::fprintf(stderr, "Linnaro: %s.\n", qPrintable(instance.socketProblem()));
        say(instance.isListening() ? "primary listening" : "primary deaf");
        break;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            return;
        }
        const QString refusal = instance.writeRefusal();
        say(refusal.isEmpty() ? "save allowed" : qPrintable("save refused: " + refusal));
    });
    QObject::connect(&instance, &SingleInstance::requestReceived,
                     [&](const QByteArray &request) { say(request.constData()); });
    return app.exec();
}
