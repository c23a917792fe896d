#include "store/UserDefaults.h"

#include "store/IniFileDefaults.h"
#include "store/NativeDefaults.h"

#include <QSettings>
#include <QStandardPaths>

std::unique_ptr<UserDefaults> UserDefaults::standard(const QString &organization,
                                                     const QString &application)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Where QSettings keeps it, named without a QSettings: one would rewrite the whole file on
    // every change, and merely creating one opens the file (and hangs on a FIFO there).
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<IniFileDefaults>(folder + u'/' + organization + u'/' + application +
                                             QStringLiteral(".conf"));
#else
    return std::make_unique<NativeDefaults>(organization, application);
#endif
}
