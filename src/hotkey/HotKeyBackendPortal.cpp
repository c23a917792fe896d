/*
 * Binds the program's hot key combinations, and an optional hold shortcut, through the desktop
 * portal's GlobalShortcuts interface over D-Bus. grab, ungrab and holdWanted only change the
 * wanted set and schedule a rebind. On the next turn of the event loop, rebind closes any session,
 * then createSession and bindShortcuts open a fresh one and offer every shortcut. Each portal call
 * goes through request, which hands the answer to a one-shot PortalRequest that deletes itself;
 * m_generation marks answers that arrive for a replaced session. Activated and Deactivated signals
 * from the current session become press and hold notifications.
 */
#include "hotkey/HotKeyBackendPortal.h"

#include "platform/KeyTable.h"
#include "platform/ModifierFlags.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString SessionInterface = QStringLiteral("org.freedesktop.portal.Session");
// Used only to tell the portal the program's desktop id when it runs outside a sandbox; see the
// constructor.
const QString RegistryInterface = QStringLiteral("org.freedesktop.host.portal.Registry");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// Long enough for the bus to start a portal that is installed but not yet running.
constexpr int ProbeTimeoutMs = 2500;
// Response codes of a portal request; a call that fails on the bus counts as "other".
constexpr uint ResponseSuccess = 0;
constexpr uint ResponseOther = 2;

// Marked for translation here and translated at bind time with the same context, so the desktop
// shows the user's language.
const char *const ShortcutDescription =
    QT_TRANSLATE_NOOP("HotKeyBackendPortal", "Pause or resume measuring");
const char *const HoldDescription = QT_TRANSLATE_NOOP("HotKeyBackendPortal", "Hold to measure");

// One entry of BindShortcuts' a(sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

// Writes one (sa{sv}) struct. Together with the reader below, it lets qDBusRegisterMetaType
// marshal a QList of these as a(sa{sv}).
QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// Key names of the XKB keysyms the shortcuts notation uses, for the keys that are not a plain
// lower-case letter or digit.
std::optional<QString> keysymName(quint32 keysym)
{
    // Letters and digits are their own names, so keysym 'm' gives "m". Upper-case letters are not
    // in the table either, so they get no name.
    if ((keysym >= 'a' && keysym <= 'z') || (keysym >= '0' && keysym <= '9'))
        return QString(QChar(char16_t(keysym)));
    constexpr quint32 XkF1 = 0xffbe;
    constexpr quint32 XkF12 = 0xffc9;
    // F1 to F12 are consecutive keysyms, so the offset gives the number: XkF12 minus XkF1 is 11,
    // plus 1 gives "F12".
    if (keysym >= XkF1 && keysym <= XkF12)
        return QStringLiteral("F%1").arg(keysym - XkF1 + 1);
    struct Named {
        quint32 keysym;
        const char *name;
    };
    static constexpr Named Names[] = {
        {0x20, "space"},       {0xff08, "BackSpace"}, {0xff09, "Tab"},      {0xff0d, "Return"},
        {0xff1b, "Escape"},    {0xff51, "Left"},      {0xff52, "Up"},       {0xff53, "Right"},
        {0xff54, "Down"},      {0xffff, "Delete"},    {',', "comma"},       {'.', "period"},
        {'/', "slash"},        {';', "semicolon"},    {'\'', "apostrophe"}, {'[', "bracketleft"},
        {']', "bracketright"}, {'\\', "backslash"},   {'-', "minus"},       {'=', "equal"},
        {'`', "grave"},
    };
    for (const Named &named : Names) {
        if (named.keysym == keysym)
            return QString::fromLatin1(named.name);
    }
    // No name makes preferredTrigger return empty, leaving the trigger to the desktop.
    return std::nullopt;
}

// Watches one portal request object for its Response signal.
class PortalRequest final : public QObject {
    Q_OBJECT
public:
    // The handler runs at most once. An empty handler makes the object inert, because watch and
    // finish then do nothing.
    PortalRequest(QDBusConnection bus, std::function<void(uint, const QVariantMap &)> handler)
        : m_bus(std::move(bus))
        , m_handler(std::move(handler))
    {}

    // Called first with the path predicted from the handle token, then again with the path the
    // method call returns. The same path is skipped; a different one replaces the earlier
    // subscription, so only one Response subscription exists at a time.
    void watch(const QString &path)
    {
        if (!m_handler || path == m_path)
            return;
        unwatch();
        m_path = path;
        m_bus.connect(PortalService, m_path, RequestInterface, QStringLiteral("Response"), this,
                      SLOT(response(uint, QVariantMap)));
    }

    // Used when the method call itself errors, so the handler still runs, with the code that
    // counts as a failure.
    void fail() { finish(ResponseOther, {}); }

public slots:
    void response(uint code, const QVariantMap &results) { finish(code, results); }

private:
    void unwatch()
    {
        if (!m_path.isEmpty()) {
            m_bus.disconnect(PortalService, m_path, RequestInterface, QStringLiteral("Response"),
                             this, SLOT(response(uint, QVariantMap)));
        }
    }

    // Clearing the handler before calling it turns any later Response or fail into a no-op.
    // deleteLater keeps the object alive while the handler runs.
    void finish(uint code, const QVariantMap &results)
    {
        if (!m_handler)
            return;
        unwatch();
        auto handler = std::move(m_handler);
        m_handler = nullptr;
        deleteLater();
        handler(code, results);
    }

    QDBusConnection m_bus;
    std::function<void(uint, const QVariantMap &)> m_handler;
    QString m_path;
};

} // namespace

Q_DECLARE_METATYPE(PortalShortcut)

bool HotKeyBackendPortal::available(const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return false;
    QDBusMessage probe = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                        PropertiesInterface, QStringLiteral("Get"));
    probe << ShortcutsInterface << QStringLiteral("version");
    // Blocks the caller for up to ProbeTimeoutMs. Any normal reply counts, whatever version it
    // carries; an error or a timeout counts as unavailable.
    const QDBusMessage reply = bus.call(probe, QDBus::Block, ProbeTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

HotKeyBackendPortal::HotKeyBackendPortal(QDBusConnection bus)
    : m_bus(std::move(bus))
{
    // Both the struct and its list must be registered before QVariant::fromValue(shortcuts) in
    // bindShortcuts can be marshalled.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // QtDBus finds the slot's argument types by name: known only once registered.
    qRegisterMetaType<QDBusObjectPath>();
    m_bus.connect(PortalService, PortalPath, ShortcutsInterface, QStringLiteral("Activated"), this,
                  SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    m_bus.connect(PortalService, PortalPath, ShortcutsInterface, QStringLiteral("Deactivated"),
                  this, SLOT(deactivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    // A program outside a sandbox tells the portal who it is, so that the desktop can show its
    // name and remember the user's choice; older portals lack this and the call simply fails.
    if (const QString appId = QGuiApplication::desktopFileName(); !appId.isEmpty()) {
        QDBusMessage hello = QDBusMessage::createMethodCall(
            PortalService, PortalPath, RegistryInterface, QStringLiteral("Register"));
        hello << appId << QVariantMap();
        // Sent without waiting for a reply, so a failure here is never seen.
        m_bus.send(hello);
    }
}

HotKeyBackendPortal::~HotKeyBackendPortal()
{
    // Whoever listened may be gone already: nothing is told on the way out.
    m_holding = false;
    // m_holding is already false, so letGo inside closeSession reports no hold release.
    closeSession();
}

bool HotKeyBackendPortal::grab(HotKeyCombo combo)
{
    // Only combinations whose key code maps to a keysym are accepted. True means only that the
    // combination will be offered: the desktop or the user decides later, and a refusal stays
    // silent.
    if (combo.keyCode > quint32(INT_MAX) || !KeyTable::keysymForKeyCode(int(combo.keyCode)))
        return false;
    // A duplicate grab leaves the set unchanged and schedules nothing.
    if (m_combos.insert(combo).second)
        scheduleRebind();
    return true;
}

void HotKeyBackendPortal::ungrab(HotKeyCombo combo)
{
    // Ungrabbing a combination that is not in the set does nothing.
    if (m_combos.erase(combo) > 0)
        scheduleRebind();
}

const QString HotKeyBackendPortal::HoldShortcutId = QStringLiteral("hold-to-measure");

void HotKeyBackendPortal::holdWanted(bool wanted)
{
    if (wanted == m_holdWanted)
        return;
    m_holdWanted = wanted;
    scheduleRebind();
}

QString HotKeyBackendPortal::shortcutId(HotKeyCombo combo)
{
    // Example: key code 46 with modifiers 256 gives "toggle-46-256", and the same combination
    // always gives the same id.
    return QStringLiteral("toggle-%1-%2").arg(combo.keyCode).arg(combo.modifiers);
}

QString HotKeyBackendPortal::preferredTrigger(HotKeyCombo combo)
{
    if (combo.keyCode > quint32(INT_MAX))
        return {};
    const std::optional<quint32> keysym = KeyTable::keysymForKeyCode(int(combo.keyCode));
    const std::optional<QString> key = keysym ? keysymName(*keysym) : std::nullopt;
    if (!key)
        return {};
    QStringList parts;
    // Modifiers come in the fixed order CTRL, ALT, SHIFT, LOGO, then the key. Example: Control and
    // Shift with key m gives "CTRL+SHIFT+m".
    if (combo.modifiers & CarbonModifiers::Control)
        parts << QStringLiteral("CTRL");
    if (combo.modifiers & CarbonModifiers::Option)
        parts << QStringLiteral("ALT");
    if (combo.modifiers & CarbonModifiers::Shift)
        parts << QStringLiteral("SHIFT");
    if (combo.modifiers & CarbonModifiers::Command)
        parts << QStringLiteral("LOGO");
    parts << *key;
    return parts.join(QLatin1Char('+'));
}

void HotKeyBackendPortal::scheduleRebind()
{
    // Several changes in one turn of the event loop collapse into one rebind. The timer has this
    // as its context, so it does not fire after the backend is destroyed.
    if (m_rebindPending)
        return;
    m_rebindPending = true;
    QTimer::singleShot(0, this, [this] {
        m_rebindPending = false;
        rebind();
    });
}

void HotKeyBackendPortal::rebind()
{
    closeSession();
    // With nothing to bind, the old session is only closed and no new one is opened.
    if (!m_combos.empty() || m_holdWanted)
        createSession();
}

void HotKeyBackendPortal::closeSession()
{
    ++m_generation; // answers still on their way belong to the old set
    // Presses still arriving for the old set then find no shortcut id.
    m_bound.clear();
    // The closed session sends no release.
    letGo();
    if (m_session.isEmpty())
        return;
    // Close is sent without waiting. Clearing m_session afterwards means a repeated call, such as
    // from the destructor, sends it only once.
    m_bus.send(QDBusMessage::createMethodCall(PortalService, m_session, SessionInterface,
                                              QStringLiteral("Close")));
    m_session.clear();
}

void HotKeyBackendPortal::createSession()
{
    // Captured so sessionCreated can tell whether closeSession ran while the portal was answering.
    const quint64 generation = m_generation;
    // Each nextToken call gives a new token, so this request and session get paths no earlier
    // request used.
    const QVariantMap options{{QStringLiteral("handle_token"), nextToken()},
                              {QStringLiteral("session_handle_token"), nextToken()}};
    request(ShortcutsInterface, QStringLiteral("CreateSession"), {options},
            [this, generation](uint response, const QVariantMap &results) {
                sessionCreated(generation, response, results);
            });
}

void HotKeyBackendPortal::sessionCreated(quint64 generation, uint response,
                                         const QVariantMap &results)
{
    // A refusal or a failed call leaves m_session empty, so activated drops every signal until the
    // next rebind.
    if (response != ResponseSuccess)
        return; // refused: presses stay silent
    // The handle arrives as a string in the results, some portals send an object path.
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    const QString session = handle.canConvert<QDBusObjectPath>()
                                ? handle.value<QDBusObjectPath>().path()
                                : handle.toString();
    if (session.isEmpty())
        return;
    // Example: the session was requested at generation 3, then another change ran closeSession and
    // made it 4. This answer no longer matches, so the session is closed unused and the newer
    // request's answer is the one kept.
    if (generation != m_generation) {
        // The set changed while the portal answered; this session is already stale.
        m_bus.send(QDBusMessage::createMethodCall(PortalService, session, SessionInterface,
                                                  QStringLiteral("Close")));
        return;
    }
    m_session = session;
    bindShortcuts();
}

void HotKeyBackendPortal::bindShortcuts()
{
    QList<PortalShortcut> shortcuts;
    // m_bound is filled before the portal answers, so presses can be matched as soon as the
    // desktop sends them; the hold shortcut is never put in it.
    for (HotKeyCombo combo : m_combos) {
        PortalShortcut shortcut{
            shortcutId(combo),
            {{QStringLiteral("description"),
              QCoreApplication::translate("HotKeyBackendPortal", ShortcutDescription)}}};
        if (const QString trigger = preferredTrigger(combo); !trigger.isEmpty())
            shortcut.properties.insert(QStringLiteral("preferred_trigger"), trigger);
        shortcuts << shortcut;
        m_bound.emplace(shortcut.id, combo);
    }
    // No preferred trigger: the chord is modifiers only, which the portal cannot bind; the
    // desktop asks the user for a key.
    if (m_holdWanted)
        shortcuts << PortalShortcut{
            HoldShortcutId,
            {{QStringLiteral("description"),
              QCoreApplication::translate("HotKeyBackendPortal", HoldDescription)}}};
    // The options map is the last argument, as request requires for reading the handle token.
    const QVariantMap options{{QStringLiteral("handle_token"), nextToken()}};
    // The answer only says which triggers the desktop chose; presses arrive either way, or not
    // at all when the user declined.
    request(ShortcutsInterface, QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(shortcuts),
             QString(), options},
            [](uint, const QVariantMap &) {});
}

void HotKeyBackendPortal::request(const QString &interface, const QString &method,
                                  QVariantList arguments,
                                  const std::function<void(uint, const QVariantMap &)> &handler)
{
    // Parented to the backend, so watchers still waiting when the backend is destroyed go with it.
    // Otherwise the watcher deletes itself after its one answer.
    auto *watcher = new PortalRequest(m_bus, handler);
    watcher->setParent(this);
    // Listen on the path the portal will use before asking, so an early answer is not missed:
    // /org/freedesktop/portal/desktop/request/<our unique name, without ':' and with '_' for
    // '.'>/<handle_token>.
    const QString token =
        arguments.constLast().toMap().value(QStringLiteral("handle_token")).toString();
    // Example: the unique name ":1.42" becomes "1_42".
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    watcher->watch(PortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token);

    QDBusMessage call =
        QDBusMessage::createMethodCall(PortalService, PortalPath, interface, method);
    call.setArguments(arguments);
    // The pending-call watcher is a child of the request watcher, so it is deleted with it when
    // the Response comes first.
    auto *pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), watcher);
    connect(pending, &QDBusPendingCallWatcher::finished, watcher,
            [watcher](QDBusPendingCallWatcher *self) {
                const QDBusPendingReply<QDBusObjectPath> reply = *self;
                self->deleteLater();
                // A failed call runs the handler with ResponseOther. A successful call re-points
                // the watch to the returned handle, which matters when the portal chooses a path
                // other than the predicted one.
                if (reply.isError())
                    watcher->fail();
                else
                    watcher->watch(reply.value().path());
            });
}

QString HotKeyBackendPortal::nextToken()
{
    // The counter belongs to the backend, so tokens do not repeat within one backend's lifetime.
    return QStringLiteral("linnaro%1").arg(++m_tokens);
}

void HotKeyBackendPortal::activated(const QDBusObjectPath &session, const QString &id, qulonglong,
                                    const QVariantMap &)
{
    // Signals from another session, from a closed session or from before any session exists are
    // ignored.
    if (m_session.isEmpty() || session.path() != m_session)
        return;
    // A second Activated while held changes nothing. The hold id never appears in m_bound, so it
    // is not also reported as a press.
    if (id == HoldShortcutId && m_holdWanted && !m_holding) {
        m_holding = true;
        notifyHeld(true);
    } else if (auto bound = m_bound.find(id); bound != m_bound.end()) {
        notifyPressed(bound->second);
    }
}

void HotKeyBackendPortal::deactivated(const QDBusObjectPath &session, const QString &id, qulonglong,
                                      const QVariantMap &)
{
    // Only the hold shortcut reports releases; Deactivated for toggle shortcuts is ignored.
    if (!m_session.isEmpty() && session.path() == m_session && id == HoldShortcutId)
        letGo();
}

void HotKeyBackendPortal::letGo()
{
    // std::exchange clears the flag and returns its old value, so each hold reports its release
    // once.
    if (std::exchange(m_holding, false))
        notifyHeld(false);
}

#include "HotKeyBackendPortal.moc"
