#pragma once

#include <QString>

// Whether the program has a display to show on, asked before Qt starts so that a missing one is
// reported in one line instead of an abort.
namespace DisplayCheck {
// Empty when the display answers; otherwise one sentence saying what is missing.
QString problem();
} // namespace DisplayCheck
