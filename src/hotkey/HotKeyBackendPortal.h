#pragma once

#include "hotkey/HotKeyBackend.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>
#include <map>
#include <set>

// System-wide hot keys through the desktop portal's GlobalShortcuts interface, for Wayland
// sessions, where the compositor lets no program grab keys for itself. The desktop decides the
// actual trigger: each combination is offered as the preferred one, and the desktop may ask the
// user first or pick another. A refusal is as silent as a refused X grab.
//
// Every grabbed combination is bound in one portal session, with a "hold to measure" shortcut
// while the program listens for one: the portal reports its release too, which the modifier
// chord cannot be read for over other programs' windows on Wayland. A change of the set closes that
// session and binds the new set in a fresh one on the next turn of the event loop, so a HotKey
// replaced by one for another combination costs one session, not two.
class HotKeyBackendPortal final : public QObject, public HotKeyBackend {
    Q_OBJECT
public:
    // Whether the bus offers the interface; one call that blocks for at most 2.5 seconds.
    static bool available(const QDBusConnection &bus);

    explicit HotKeyBackendPortal(QDBusConnection bus);
    ~HotKeyBackendPortal() override;

    bool grab(HotKeyCombo combo) override;
    void ungrab(HotKeyCombo combo) override;

    // The id of the "hold to measure" shortcut: Activated holds, Deactivated lets go.
    static const QString HoldShortcutId;

    // The id a combination is bound under; stable, so the desktop remembers the user's choice.
    static QString shortcutId(HotKeyCombo combo);
    // The trigger in the freedesktop shortcuts notation ("CTRL+ALT+m"); empty for keys it has no
    // name for, leaving the choice to the desktop.
    static QString preferredTrigger(HotKeyCombo combo);

protected:
    void holdWanted(bool wanted) override;

private:
    void scheduleRebind();
    void letGo();
    void rebind();
    void closeSession();
    void createSession();
    void sessionCreated(quint64 generation, uint response, const QVariantMap &results);
    void bindShortcuts();
    // Calls a portal method whose answer comes as a Response signal on a request object; the
    // handler runs once with that answer, or with a failure code when the call itself fails.
    void request(const QString &interface, const QString &method, QVariantList arguments,
                 const std::function<void(uint, const QVariantMap &)> &handler);
    QString nextToken();

public slots:
    // The portal's Activated signal; QtDBus reaches public slots only.
    void activated(const QDBusObjectPath &session, const QString &id, qulonglong timestamp,
                   const QVariantMap &options);
    void deactivated(const QDBusObjectPath &session, const QString &id, qulonglong timestamp,
                     const QVariantMap &options);

private:
    QDBusConnection m_bus;
    std::set<HotKeyCombo> m_combos;
    // What the current session was asked to bind, by shortcut id.
    std::map<QString, HotKeyCombo> m_bound;
    QString m_session;
    // Tells answers for a session that has since been replaced from current ones.
    quint64 m_generation = 0;
    quint64 m_tokens = 0;
    bool m_rebindPending = false;
    bool m_holdWanted = false;
    bool m_holding = false;
};
