#include "store/UnitNames.h"

#include <QHashFunctions>
#include <array>
#include <mutex>
#include <unordered_set>

namespace {

struct NameHash {
    size_t operator()(const QString &name) const { return qHash(name); }
};

std::mutex &namesLock()
{
    static std::mutex lock;
    return lock;
}

const QString *internLocked(const QString &name)
{
    // Nodes never move or go away, so a pointer handed out stays valid without the lock.
    static std::unordered_set<QString, NameHash> names;
    const std::lock_guard<std::mutex> held(namesLock());
    return &*names.insert(name).first;
}

} // namespace

const QString *UnitNames::intern(const QString &name)
{
    // Nearly every record names one of these: found without taking the lock.
    static const std::array<const QString *, 5> Common = {
        internLocked(QStringLiteral("pt")), internLocked(QStringLiteral("px")),
        internLocked(QStringLiteral("mm")), internLocked(QStringLiteral("cm")),
        internLocked(QStringLiteral("in"))};
    for (const QString *common : Common) {
        if (*common == name)
            return common;
    }
    return internLocked(name);
}
