#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The desktop's own file chooser where the session offers one: on Linux the xdg-desktop-portal
// FileChooser, which draws the dialog in the desktop's look and remembers what the desktop
// remembers. Elsewhere, or where no portal runs, the caller shows its own dialog.
namespace FileChooser {

struct Filter {
    QString name;         // "CSV (*.csv)", as Qt's dialogs name a filter
    QStringList patterns; // "*.csv"
};

struct SaveRequest {
    QString title;
    QString suggestedPath; // folder and file name the chooser opens with
    QList<Filter> filters;
    QString currentFilter; // one of the filters' names
};

struct SaveAnswer {
    enum class Outcome { Unavailable, Cancelled, Chosen };
    Outcome outcome = Outcome::Unavailable;
    QString path;
    QString filter; // the chosen filter's name, empty when the chooser did not say
};

// Asks where to save and waits for the answer (the event loop runs meanwhile). Unavailable
// where there is no desktop chooser to ask or it failed before showing anything.
SaveAnswer askWhereToSave(QWidget *parent, const SaveRequest &request);

} // namespace FileChooser
