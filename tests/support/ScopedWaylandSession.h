#pragma once

#include <QByteArray>
#include <QtGlobal>

// Makes the process look as if it ran in a Wayland session (or in none) until it goes out of
// scope; views read the session kind when they are built.
class ScopedWaylandSession {
public:
    explicit ScopedWaylandSession(bool wayland = true)
        : m_had(qEnvironmentVariableIsSet(Name))
        , m_old(qgetenv(Name))
    {
        if (wayland)
            qputenv(Name, "wayland-test");
        else
            qunsetenv(Name);
    }
    ~ScopedWaylandSession()
    {
        if (m_had)
            qputenv(Name, m_old);
        else
            qunsetenv(Name);
    }
    ScopedWaylandSession(const ScopedWaylandSession &) = delete;
    ScopedWaylandSession &operator=(const ScopedWaylandSession &) = delete;

private:
    static constexpr const char *Name = "WAYLAND_DISPLAY";
    bool m_had;
    QByteArray m_old;
};
