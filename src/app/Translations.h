#pragma once

class QCoreApplication;
class QLocale;

// The program speaks the desktop's language: its own translation (built into the program) and
// Qt's (the standard dialogs' buttons), where there is one for the locale; English otherwise.
namespace Translations {
void install(QCoreApplication &app, const QLocale &locale);
} // namespace Translations
