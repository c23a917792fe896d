#include "platform/FileChooserPortal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString FileChooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
constexpr uint ResponseSuccess = 0;
constexpr uint ResponseCancelled = 1;
// A pattern, as opposed to a MIME type, in a portal filter's rules.
constexpr uint GlobRule = 0;

// A filter as the portal takes it: (sa(us)), a name and its (kind, rule) pairs.
struct PortalFilter {
    QString name;
    QList<QPair<uint, QString>> rules;
};

QDBusArgument &operator<<(QDBusArgument &argument, const PortalFilter &filter)
{
    argument.beginStructure();
    argument << filter.name;
    argument.beginArray(qMetaTypeId<QPair<uint, QString>>());
    for (const auto &[kind, rule] : filter.rules) {
        argument.beginStructure();
        argument << kind << rule;
        argument.endStructure();
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalFilter &filter)
{
    argument.beginStructure();
    argument >> filter.name;
    argument.beginArray();
    filter.rules.clear();
    while (!argument.atEnd()) {
        uint kind = 0;
        QString rule;
        argument.beginStructure();
        argument >> kind >> rule;
        argument.endStructure();
        filter.rules.append({kind, rule});
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(PortalFilter)

namespace {

// Waits for the Response signal of one portal request.
class ResponseWait final : public QObject {
    Q_OBJECT
public:
    uint code = ResponseCancelled;
    QVariantMap results;
    bool answered = false;
    QEventLoop loop;

public slots:
    void response(uint responseCode, const QVariantMap &responseResults)
    {
        code = responseCode;
        results = responseResults;
        answered = true;
        loop.quit();
    }
};

// "x11:<id>" for the window the chooser belongs to, so the desktop keeps it above that one.
QString parentHandle(QWidget *parent)
{
    QWidget *top = parent ? parent->window() : nullptr;
    if (!top || !top->windowHandle() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    return QStringLiteral("x11:") + QString::number(top->winId(), 16);
}

QList<PortalFilter> portalFilters(const QList<FileChooser::Filter> &filters)
{
    QList<PortalFilter> converted;
    for (const FileChooser::Filter &filter : filters) {
        PortalFilter portal{filter.name, {}};
        for (const QString &pattern : filter.patterns)
            portal.rules.append({GlobRule, pattern});
        converted << portal;
    }
    return converted;
}

QVariantMap saveOptions(const FileChooser::SaveRequest &request, const QString &token)
{
    const QFileInfo suggested(request.suggestedPath);
    // The folder goes as a NUL-terminated byte string: file names need not be UTF-8.
    QByteArray folder = QFile::encodeName(suggested.absolutePath());
    folder.append('\0');
    QVariantMap options{
        {QStringLiteral("handle_token"), token},
        {QStringLiteral("modal"), true},
        {QStringLiteral("current_name"), suggested.fileName()},
        {QStringLiteral("current_folder"), folder},
        {QStringLiteral("filters"), QVariant::fromValue(portalFilters(request.filters))},
    };
    for (const PortalFilter &filter : portalFilters(request.filters)) {
        if (filter.name == request.currentFilter)
            options.insert(QStringLiteral("current_filter"), QVariant::fromValue(filter));
    }
    return options;
}

FileChooser::SaveAnswer answerFrom(uint code, const QVariantMap &results)
{
    using Outcome = FileChooser::SaveAnswer::Outcome;
    if (code != ResponseSuccess)
        return {code == ResponseCancelled ? Outcome::Cancelled : Outcome::Unavailable, {}, {}};
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    const QUrl url = uris.isEmpty() ? QUrl() : QUrl(uris.constFirst());
    if (!url.isLocalFile())
        return {Outcome::Unavailable, {}, {}};
    FileChooser::SaveAnswer answer{Outcome::Chosen, url.toLocalFile(), {}};
    const QVariant filter = results.value(QStringLiteral("current_filter"));
    if (filter.canConvert<QDBusArgument>())
        answer.filter = qdbus_cast<PortalFilter>(filter.value<QDBusArgument>()).name;
    return answer;
}

} // namespace

FileChooser::SaveAnswer FileChooser::askWhereToSave(QWidget *parent, const SaveRequest &request)
{
    return askPortalWhereToSave(QDBusConnection::sessionBus(), parent, request);
}

FileChooser::SaveAnswer FileChooser::askPortalWhereToSave(QDBusConnection bus, QWidget *parent,
                                                          const SaveRequest &request)
{
    // Only a portal that already runs: starting one on demand can take seconds, and a session
    // without one is served by the program's own dialog.
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(PortalService).value())
        return {};
    qDBusRegisterMetaType<QPair<uint, QString>>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<QList<PortalFilter>>();

    const QString token = QStringLiteral("linnaro%1").arg(QRandomGenerator::global()->generate());
    // Listen where the portal will answer before asking, so an early answer is not missed.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString requestPath =
        PortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    ResponseWait wait;
    bus.connect(PortalService, requestPath, RequestInterface, QStringLiteral("Response"), &wait,
                SLOT(response(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(
        PortalService, PortalPath, FileChooserInterface, QStringLiteral("SaveFile"));
    call << parentHandle(parent) << request.title << saveOptions(request, token);
    QDBusPendingCallWatcher pending(bus.asyncCall(call));
    QString answeredPath = requestPath;
    bool failed = false;
    QObject::connect(&pending, &QDBusPendingCallWatcher::finished, &wait, [&] {
        const QDBusPendingReply<QDBusObjectPath> reply = pending;
        if (reply.isError()) {
            failed = true;
            wait.loop.quit();
        } else if (reply.value().path() != requestPath && !wait.answered) {
            // An older portal picks its own path: listen there instead.
            bus.disconnect(PortalService, requestPath, RequestInterface, QStringLiteral("Response"),
                           &wait, SLOT(response(uint, QVariantMap)));
            answeredPath = reply.value().path();
            bus.connect(PortalService, answeredPath, RequestInterface, QStringLiteral("Response"),
                        &wait, SLOT(response(uint, QVariantMap)));
        }
    });
    if (!wait.answered)
        wait.loop.exec(QEventLoop::ExcludeUserInputEvents);
    bus.disconnect(PortalService, answeredPath, RequestInterface, QStringLiteral("Response"), &wait,
                   SLOT(response(uint, QVariantMap)));
    if (failed || !wait.answered)
        return {};
    return answerFrom(wait.code, wait.results);
}

#include "FileChooserPortal.moc"
