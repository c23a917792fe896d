/*
 * Decides, for each Esc key press, whether the overlay acts on it. keyboardOwner finds where the
 * keyboard is, actionFor maps that owner to an action, and eventFilter swallows Esc and runs the
 * callback only when the action is Overlay.
 */
#include "overlay/EscapeKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

EscapeKeyFilter::EscapeKeyFilter(std::function<void()> onEscape,
                                 std::function<bool(const QWindow *)> isOverlayWindow,
                                 QObject *parent)
    : QObject(parent)
    , m_onEscape(std::move(onEscape))
    , m_isOverlayWindow(std::move(isOverlayWindow))
{}

EscapeKeyFilter::EscapeAction EscapeKeyFilter::actionFor(KeyboardOwner owner)
{
    // Menu and ProgramWindow leave the switch and reach the OwnerWindow return below it.
    switch (owner) {
    case KeyboardOwner::NoWindow:
    case KeyboardOwner::Overlay:
        return EscapeAction::Overlay;
    case KeyboardOwner::Menu:
    case KeyboardOwner::ProgramWindow:
        break;
    }
    return EscapeAction::OwnerWindow;
}

EscapeKeyFilter::KeyboardOwner EscapeKeyFilter::keyboardOwner() const
{
    // An open popup menu is checked before the focus window, so it counts as Menu whichever window
    // has focus.
    if (QApplication::activePopupWidget())
        return KeyboardOwner::Menu;
    const QWindow *focus = QGuiApplication::focusWindow();
    if (!focus)
        return KeyboardOwner::NoWindow;
    // Without an isOverlayWindow callback, every focused window counts as the program's own.
    if (m_isOverlayWindow && m_isOverlayWindow(focus))
        return KeyboardOwner::Overlay;
    return KeyboardOwner::ProgramWindow;
}

bool EscapeKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    // Everything except an Esc key press on an enabled filter passes on untouched.
    if (!m_enabled || event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return false;
    if (actionFor(keyboardOwner()) == EscapeAction::OwnerWindow)
        return false;
    // Swallowed where it is first seen (the window, before its widgets), so it acts once.
    if (m_onEscape)
        m_onEscape();
    // Returning true stops the key from being delivered any further.
    return true;
}
