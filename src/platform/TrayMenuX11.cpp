#include "platform/TrayMenu.h"

bool TrayMenu::opensOnClick()
{
    // StatusNotifierItem and XEmbed trays open the menu on a right click only.
    return false;
}
