#pragma once

#include <QString>

// Unit names ("pt", "mm", a custom scale's unit) held once for the whole program. A long history
// repeats a handful of them, so each record keeps a pointer instead of a string of its own.
namespace UnitNames {

// The one kept copy of name, equal to it; lives until the program ends. Safe from any thread.
const QString *intern(const QString &name);

} // namespace UnitNames
