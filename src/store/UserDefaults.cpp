#include "store/UserDefaults.h"

#include "store/IniFileDefaults.h"
#include "store/NativeDefaults.h"

#include <QSettings>

std::unique_ptr<UserDefaults> UserDefaults::standard(const QString &organization,
                                                     const QString &application)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // QSettings would rewrite the whole file on every change; it only names the file here.
    const QSettings native(organization, application);
    return std::make_unique<IniFileDefaults>(native.fileName());
#else
    return std::make_unique<NativeDefaults>(organization, application);
#endif
}
