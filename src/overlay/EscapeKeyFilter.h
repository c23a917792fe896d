#pragma once

#include <QObject>
#include <functional>

class QWindow;

// Esc belongs to the window that has the keyboard. A dialog, message box, menu or panel of the
// program takes it the way it takes any key (a dialog cancels, a panel closes its filter or its
// own card, a note field ends the note) and nothing else happens; the overlay takes it (to
// disarm or stop) only when one of its windows has the keyboard, or no window of the program
// does. Watches the whole application while the overlay is active, so no window needs to be
// listed to keep its Esc.
class EscapeKeyFilter : public QObject {
    Q_OBJECT
public:
    // Where the keyboard is when Esc is pressed.
    enum class KeyboardOwner {
        NoWindow,     // no window of the program
        Overlay,      // an overlay window
        Menu,         // an open menu (the tray's, the gear's, a row's)
        ProgramWindow // any other window: a panel, a dialog, a message box, the calibration
    };
    enum class EscapeAction {
        Overlay,     // the overlay disarms or stops; the key goes no further
        OwnerWindow, // the key goes to the owner like any key; the overlay does nothing
    };
    // The one rule.
    static EscapeAction actionFor(KeyboardOwner owner);

    // isOverlayWindow tells the overlay's own windows from the program's others.
    EscapeKeyFilter(std::function<void()> onEscape,
                    std::function<bool(const QWindow *)> isOverlayWindow,
                    QObject *parent = nullptr);

    // Only an enabled filter looks at keys; the overlay enables it while active.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Whose the keyboard is now.
    KeyboardOwner keyboardOwner() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_onEscape;
    std::function<bool(const QWindow *)> m_isOverlayWindow;
    bool m_enabled = false;
};
