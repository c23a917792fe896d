/*
 * Asks the desktop portal's FileChooser over D-Bus where to save. askWhereToSave passes the
 * session bus to askPortalWhereToSave. That function checks that a portal runs, registers the
 * D-Bus types for filters, builds the SaveFile options from the request and hands them with a
 * fresh token to PortalRequest::call. answerFrom then turns the response code and results into a
 * SaveAnswer. PortalFilter's streaming operators let a QVariant carry filters in the (sa(us))
 * shape in both directions.
 */
#include "platform/FileChooserPortal.h"

#include "platform/PortalRequest.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace {

const QString FileChooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");
// A pattern, as opposed to a MIME type, in a portal filter's rules.
constexpr uint GlobRule = 0;

// A filter as the portal takes it: (sa(us)), a name and its (kind, rule) pairs.
struct PortalFilter {
    QString name;
    QList<QPair<uint, QString>> rules;
};

// Writes the name, then an array of (uint, string) structures whose element type comes from the
// pair's metatype id, so the pair must be registered with D-Bus before this runs.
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

// Reads back the same shape; rules is cleared first so a reused filter does not keep earlier
// rules.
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

// Lets QVariant::fromValue and qdbus_cast handle PortalFilter.
Q_DECLARE_METATYPE(PortalFilter)

namespace {

// "x11:<id>" for the window the chooser belongs to, so the desktop keeps it above that one.
QString parentHandle(QWidget *parent)
{
    // Gives an empty handle when there is no parent, when its top-level has no native window yet,
    // or off xcb. A window id of 4194311 gives "x11:400007".
    QWidget *top = parent ? parent->window() : nullptr;
    if (!top || !top->windowHandle() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    return QStringLiteral("x11:") + QString::number(top->winId(), 16);
}

QList<PortalFilter> portalFilters(const QList<FileChooser::Filter> &filters)
{
    QList<PortalFilter> converted;
    for (const FileChooser::Filter &filter : filters) {
        // Each pattern becomes a glob rule: {"CSV (*.csv)", {"*.csv"}} becomes ("CSV (*.csv)",
        // [(0, "*.csv")]).
        PortalFilter portal{filter.name, {}};
        for (const QString &pattern : filter.patterns)
            portal.rules.append({GlobRule, pattern});
        converted << portal;
    }
    return converted;
}

QVariantMap saveOptions(const FileChooser::SaveRequest &request, const QString &token)
{
    // For "/tmp/out/data.csv", current_name is "data.csv" and current_folder is "/tmp/out" plus a
    // trailing NUL; a relative path is resolved against the current directory.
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
    // current_filter is set only on an exact name match; with several matches the last one wins,
    // since insert replaces, and with none the option is left out.
    for (const PortalFilter &filter : portalFilters(request.filters)) {
        if (filter.name == request.currentFilter)
            options.insert(QStringLiteral("current_filter"), QVariant::fromValue(filter));
    }
    return options;
}

FileChooser::SaveAnswer answerFrom(uint code, const QVariantMap &results)
{
    using Outcome = FileChooser::SaveAnswer::Outcome;
    // Any code other than Success or Cancelled is reported as Unavailable, so the caller shows its
    // own dialog.
    if (code != PortalRequest::Success)
        return {
            code == PortalRequest::Cancelled ? Outcome::Cancelled : Outcome::Unavailable, {}, {}};
    // Only the first URI counts; an empty list or a URL that is not a local file gives Unavailable
    // instead of a path.
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    const QUrl url = uris.isEmpty() ? QUrl() : QUrl(uris.constFirst());
    if (!url.isLocalFile())
        return {Outcome::Unavailable, {}, {}};
    FileChooser::SaveAnswer answer{Outcome::Chosen, url.toLocalFile(), {}};
    const QVariant filter = results.value(QStringLiteral("current_filter"));
    // The chosen filter comes back wrapped in a QDBusArgument; when the portal leaves it out,
    // answer.filter stays empty.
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
    if (!PortalRequest::portalRuns(bus))
        return {};
    // Registration has to come before saveOptions puts filters in a QVariant; the list holds
    // filters, which hold pairs, so all three are registered.
    qDBusRegisterMetaType<QPair<uint, QString>>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<QList<PortalFilter>>();

    // The one token goes both into handle_token and into the call, so that PortalRequest can match
    // the response to this request.
    const QString token = PortalRequest::newToken();
    const std::optional<PortalRequest::Answer> answer = PortalRequest::call(
        bus, FileChooserInterface, QStringLiteral("SaveFile"),
        {parentHandle(parent), request.title, saveOptions(request, token)}, token);
    // A call that gave no answer leaves the default, Unavailable.
    if (!answer)
        return {};
    return answerFrom(answer->code, answer->results);
}
