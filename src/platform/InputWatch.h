#pragma once

#include <QObject>
#include <memory>

// Tells when the user touched the keyboard or the pointer anywhere on the desktop, so pollers
// can sleep while nothing happens. Input synthesised by other programs counts too.
class InputWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False where input cannot be watched (no XInput2, not X11, or the connection failed);
    // callers then poll on a fixed clock.
    virtual bool isWatching() const = 0;

signals:
    // Input happened. Bursts are coalesced to about one signal per frame. Also emitted once
    // when the watch stops working, so sleeping pollers wake and see isWatching() is false.
    void inputHappened();
};

// A watch that never watches: every caller falls back to the fixed poll.
class NullInputWatch final : public InputWatch {
    Q_OBJECT
public:
    using InputWatch::InputWatch;
    bool isWatching() const override { return false; }
};

// The watch of the running platform: XInput2 raw events on X11, else a null watch.
std::unique_ptr<InputWatch> createInputWatch(QObject *parent = nullptr);
