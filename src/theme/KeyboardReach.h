#pragma once

class QAbstractButton;
class QWidget;

// The keyboard path through a panel: once its window has the keyboard, Tab and Shift+Tab reach
// every control, Space and Return press the one in focus, and a ring shows which it is. A click
// leaves the focus where it was, so clicking a control never takes the keyboard from the
// application in front.
namespace KeyboardReach {
// Tab reaches the button; Space (Qt's own) and Return press it.
void button(QAbstractButton *button);
// Shows the focus ring around whichever control of `window` has the focus (line edits show
// their caret instead, and widgets that paint their own focus say so with a property).
void showFocusIn(QWidget *window);
// Set to true on a widget that draws its focus itself (a list whose rows' parts take focus).
constexpr const char *PaintsOwnFocusProperty = "linnaroPaintsOwnFocus";
} // namespace KeyboardReach
