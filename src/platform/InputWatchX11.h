#pragma once

#include "platform/InputWatch.h"

#include <memory>

class QSocketNotifier;
class QTimer;
struct xcb_connection_t;

// XInput2 raw key, button and motion events selected on the root window over a connection of
// its own. Raw events reach the program whichever window has the pointer or the focus.
class InputWatchX11 final : public InputWatch {
    Q_OBJECT
public:
    explicit InputWatchX11(QObject *parent = nullptr);
    ~InputWatchX11() override;

    bool isWatching() const override { return m_connection != nullptr; }

private:
    struct Disconnect {
        void operator()(xcb_connection_t *connection) const;
    };
    using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

    static Connection connectAndSelect();
    void readEvents();
    void endCooldown();
    enum class Batch { Nothing, KeysOrButtons, Motion };
    // Reads everything waiting and says what it was.
    Batch drain();
    void fail();

    Connection m_connection;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_cooldown = nullptr;
};
