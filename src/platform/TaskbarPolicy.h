#pragma once

#include <QObject>

class QWidget;

// Whether the program's panels appear in the taskbar (normal windows) or not (tool windows).
class TaskbarPolicy : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool showsInTaskbar() const { return m_showsInTaskbar; }
    void setShowsInTaskbar(bool shows);
    // Sets Qt::Tool or Qt::Window on a top-level widget to follow the policy.
    void apply(QWidget *window) const;

signals:
    void changed(bool showsInTaskbar);

private:
    bool m_showsInTaskbar = true;
};
