#include "IcnsFile.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

// make-icns <icon.svg> <out.icns>: the app bundle's icon, drawn from the program's SVG.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-icns <icon.svg> <out.icns>\n");
        return 2;
    }
    // Drawing needs no screen; a build machine may have none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::optional<QByteArray> icns = IcnsFile::fromSvg(QString::fromLocal8Bit(argv[1]));
    if (!icns) {
        std::fprintf(stderr, "make-icns: cannot read %s\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(*icns) != icns->size() || !out.flush()) {
        std::fprintf(stderr, "make-icns: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
