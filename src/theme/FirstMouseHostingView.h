#pragma once

#include <QPointer>
#include <QWidget>

// The content of the floating panels and the overlay windows. It shows its window without
// activating it, and the first click on the window, active or not, goes straight to the
// control under the pointer.
//
// How that holds per desktop: Qt hands every button press to the widget under the pointer and
// has no click that only activates a window. On X11 the server sends the press to the client
// window itself; a click-to-focus window manager that grabs the button to focus the window
// replays the press to it afterwards, so a control in a panel that is not active acts on the
// first click. On macOS Qt's view accepts the first mouse. Showing never activates: the
// attribute is set on the hosting window as well as on this view.
class FirstMouseHostingView : public QWidget {
    Q_OBJECT
public:
    explicit FirstMouseHostingView(QWidget *root = nullptr, QWidget *parent = nullptr);

    QWidget *rootView() const { return m_root; }
    // Puts `root` in (filling this view) and deletes the previous root view, if any.
    void setRootView(QWidget *root);

protected:
    bool event(QEvent *event) override;

private:
    void applyToWindow();

    QPointer<QWidget> m_root;
};
