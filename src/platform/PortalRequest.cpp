/*
 * Sends one method call to the desktop portal over D-Bus and blocks in a local event loop until
 * the portal's Response signal arrives, the call fails or an optional timer ends the wait. call
 * subscribes to Response at the request path it expects before it sends anything. When the
 * method's reply names a different path, it moves the subscription there. ResponseWait holds the
 * answer and stops the loop. The helpers check that the portal service is registered and build
 * tokens and request paths.
 */
#include "platform/PortalRequest.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString ResponseSignal = QStringLiteral("Response");

// Waits for the Response signal of one request.
class ResponseWait final : public QObject {
    Q_OBJECT
public:
    PortalRequest::Answer answer;
    // This tells a real answer from a loop that quit on timeout or failure, since answer alone
    // defaults to Cancelled.
    bool answered = false;
    QEventLoop loop;

public slots:
    void response(uint code, const QVariantMap &results)
    {
        answer = {code, results};
        answered = true;
        loop.quit();
    }
};

// Where the portal answers a request of this connection with this token.
QString requestPath(const QDBusConnection &bus, const QString &token)
{
    // The unique bus name looks like ":1.42". Dropping the colon and replacing the dots gives
    // "1_42", the sender element of the request path.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return PortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

} // namespace

bool PortalRequest::portalRuns(QDBusConnection bus)
{
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(PortalService).value();
}

QString PortalRequest::newToken()
{
    // generate() yields a 32-bit unsigned number, so the token holds only letters and digits.
    return QStringLiteral("linnaro%1").arg(QRandomGenerator::global()->generate());
}

std::optional<PortalRequest::Answer>
PortalRequest::call(QDBusConnection bus, const QString &interface, const QString &method,
                    const QVariantList &arguments, const QString &token, int waitMs)
{
    // Listen where the portal will answer before asking, so an early answer is not missed.
    QString answeredPath = requestPath(bus, token);
    ResponseWait wait;
    const auto listen = [&](bool on) {
        if (on)
            bus.connect(PortalService, answeredPath, RequestInterface, ResponseSignal, &wait,
                        SLOT(response(uint, QVariantMap)));
        else
            bus.disconnect(PortalService, answeredPath, RequestInterface, ResponseSignal, &wait,
                           SLOT(response(uint, QVariantMap)));
    };
    listen(true);

    QDBusMessage message =
        QDBusMessage::createMethodCall(PortalService, PortalPath, interface, method);
    message.setArguments(arguments);
    // asyncCall returns at once. The watcher's finished signal delivers the reply while the loop
    // below runs.
    QDBusPendingCallWatcher pending(bus.asyncCall(message));
    bool failed = false;
    // Giving &wait as the context ties the lambda to wait's lifetime. Both locals live until call
    // returns.
    QObject::connect(&pending, &QDBusPendingCallWatcher::finished, &wait, [&] {
        const QDBusPendingReply<QDBusObjectPath> reply = pending;
        if (reply.isError()) {
            failed = true;
            wait.loop.quit();
        } else if (reply.value().path() != answeredPath && !wait.answered) {
            // An older portal picks its own path: listen there instead.
            listen(false);
            answeredPath = reply.value().path();
            listen(true);
        }
    });
    // A negative waitMs starts no timer, so the loop ends only on an answer or a failed call.
    if (waitMs >= 0)
        QTimer::singleShot(waitMs, &wait.loop, &QEventLoop::quit);
    // ExcludeUserInputEvents keeps key presses and clicks queued until the loop returns.
    if (!wait.answered)
        wait.loop.exec(QEventLoop::ExcludeUserInputEvents);
    // This unsubscribes from the path currently listened on, which may be the one taken from the
    // reply.
    listen(false);
    if (failed || !wait.answered)
        return std::nullopt;
    return wait.answer;
}

#include "PortalRequest.moc"
