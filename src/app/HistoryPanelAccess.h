#pragma once

// What the application shell needs of the history panel: its visibility for the menu title,
// showing it (which undoes an earlier dismissal) and hiding it on the user's behalf.
class HistoryPanelAccess {
public:
    virtual ~HistoryPanelAccess() = default;
    virtual bool isPanelVisible() const = 0;
    virtual void show() = 0;
    // Hides the panel and remembers that the user dismissed it.
    virtual void hideByUser() = 0;
    // Puts the rows the panel shows (every measurement while it is hidden) on the clipboard.
    virtual void copyAll() = 0;
    // Asks where to save the whole history and writes it there.
    virtual void exportHistory() = 0;
};
