// A stand-in for the program's start: takes the single-instance decision over the given lock and
// socket paths and says on stdout what it became. A primary stays up, printing each request it
// receives ("reopen" by default), until it is terminated. A third argument is the request sent.
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <cstdio>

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
        say(instance.isListening() ? "primary listening" : "primary deaf");
        break;
    }
    QObject::connect(&instance, &SingleInstance::requestReceived,
                     [&](const QByteArray &request) { say(request.constData()); });
    return app.exec();
}
