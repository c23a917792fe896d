#pragma once

#include <QString>
#include <functional>

class HistoryStore;

// Quitting with changes the history could not save: one last attempt and, if it fails too, a
// line on stderr and, where a window can show, the choice to try again or quit anyway. Never a
// quiet exit over measurements that are not on disk.
namespace LastSave {

enum class Choice { TryAgain, QuitAnyway };
using Asker = std::function<Choice(const QString &sentence)>;

// True when everything is on disk in the end. Without an asker the one attempt is all.
bool run(HistoryStore &store, const Asker &ask);

// "Linnaro couldn't save your latest changes to <file>: disk full."
QString sentence(const HistoryStore &store);

// A warning dialog with "Try Again" (the default) and "Quit Anyway".
Choice askWithDialog(const QString &sentence);

} // namespace LastSave
