#include "platform/MappedWindowWatch.h"

#include <QCoreApplication>

// Window levels keep the overlay above other programs' windows on macOS.
MappedWindowWatch &MappedWindowWatch::shared()
{
    static auto *watch = new MappedWindowWatch(QCoreApplication::instance());
    return *watch;
}
