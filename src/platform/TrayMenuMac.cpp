#include "platform/TrayMenu.h"

bool TrayMenu::opensOnClick()
{
    // Qt's status item pops up its menu itself after reporting the click.
    return true;
}
