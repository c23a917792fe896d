#pragma once

#include "platform/FileChooser.h"

class QDBusConnection;

namespace FileChooser {
// The portal's FileChooser on that bus (the session bus in the program; a test's own bus in
// tests); Unavailable where no portal runs there or the call fails.
SaveAnswer askPortalWhereToSave(QDBusConnection bus, QWidget *parent, const SaveRequest &request);
} // namespace FileChooser
