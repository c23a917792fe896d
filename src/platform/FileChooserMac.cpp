#include "platform/FileChooser.h"

// Qt's dialog on macOS is the system's own panel already; the caller shows it.
FileChooser::SaveAnswer FileChooser::askWhereToSave(QWidget *, const SaveRequest &)
{
    return {};
}
