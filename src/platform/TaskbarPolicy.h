#pragma once

#include <QObject>

class QWidget;

// Whether the program shows in the taskbar or the Dock. On Linux the panels appear in the
// taskbar as normal windows or stay out of it as tool windows; on macOS the application's
// activation policy gives it a Dock icon (regular) or none (accessory).
class TaskbarPolicy : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool showsInTaskbar() const { return m_showsInTaskbar; }
    // A change is applied to the application at once and announced; the same value does nothing.
    void setShowsInTaskbar(bool shows);
    // Makes a top-level widget follow the policy: Qt::Tool or Qt::Window on Linux; on macOS it
    // stays a floating tool window, kept on screen while the program is inactive.
    void apply(QWidget *window) const;
    // Sets the application's own state to the policy (the activation policy on macOS). Call once
    // before the event loop starts; later changes apply themselves.
    void applyToApplication() const;

signals:
    void changed(bool showsInTaskbar);

private:
    bool m_showsInTaskbar = true;
};
