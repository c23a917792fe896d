#pragma once

#include <QDBusConnection>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// One call to a method of the desktop portal that answers later, through the Response signal of
// a Request object named by a handle token.
namespace PortalRequest {

constexpr uint Success = 0;
constexpr uint Cancelled = 1;

struct Answer {
    uint code = Cancelled;
    QVariantMap results;
};

// Whether the portal already runs on the bus. It is never started on demand: that can take
// seconds, and a session without one is served otherwise.
bool portalRuns(QDBusConnection bus);

// A fresh handle token, fit as the last element of an object path.
QString newToken();

// Calls method of the portal's interface with arguments, whose options (the last argument)
// carry token as "handle_token", and waits for the answer with user input held back: at most
// waitMs when it is not negative. None when the call fails or no answer comes in time.
std::optional<Answer> call(QDBusConnection bus, const QString &interface, const QString &method,
                           const QVariantList &arguments, const QString &token, int waitMs = -1);

} // namespace PortalRequest
