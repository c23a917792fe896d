#include "DisplayCheck.h"

QString DisplayCheck::problem()
{
    return {}; // a logged-in macOS session always has its window server
}
