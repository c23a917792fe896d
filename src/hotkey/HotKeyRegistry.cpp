/*
 * Keeps the registered hot key actions per combination and drives one backend for them. The
 * registry owns State through a shared pointer, while each Registration and the backend's press
 * handler hold it weakly, so they can outlive the registry without touching freed state. A
 * combination is grabbed when its first registration arrives and ungrabbed when its last one goes.
 * A press runs only the newest registration's action, later, through the scheduler. suspend drops
 * every grab until the last token it returned is released.
 */
#include "hotkey/HotKeyRegistry.h"

#include "platform/Scheduler.h"

#include <algorithm>
#include <map>
#include <vector>

struct HotKeyRegistry::State {
    struct Live {
        // The raw pointer identifies the entry on removal, because the registration's destructor
        // runs after its weak handle has expired.
        Registration *registration;
        // Lets pressed reach the registration only while it still exists.
        std::weak_ptr<Registration> handle;
    };

    State(std::unique_ptr<HotKeyBackend> backend, Scheduler &scheduler)
        : backend(std::move(backend))
        , scheduler(scheduler)
    {}

    void remove(Registration *registration, HotKeyCombo combo);
    void pressed(HotKeyCombo combo);
    void setGrabbed(bool grabbed);

    // Suspensions nest; grabs come back only when the count returns to zero.
    bool suspended() const { return suspensions > 0; }

    std::unique_ptr<HotKeyBackend> backend;
    Scheduler &scheduler;
    // Live registrations per grabbed combination, oldest first.
    std::map<HotKeyCombo, std::vector<Live>> live;
    int suspensions = 0;
};

class HotKeyRegistry::Registration {
public:
    Registration(std::weak_ptr<State> state, HotKeyCombo combo, std::function<void()> action)
        : m_state(std::move(state))
        , m_combo(combo)
        , m_action(std::make_shared<const std::function<void()>>(std::move(action)))
    {}
    ~Registration()
    {
        // If the registry is gone, there is nothing to remove from.
        if (std::shared_ptr<State> state = m_state.lock())
            state->remove(this, m_combo);
    }

    // Shared so that an action which releases its own HotKey keeps running on a live copy.
    std::shared_ptr<const std::function<void()>> action() const { return m_action; }

private:
    std::weak_ptr<State> m_state;
    HotKeyCombo m_combo;
    std::shared_ptr<const std::function<void()>> m_action;
};

void HotKeyRegistry::State::remove(Registration *registration, HotKeyCombo combo)
{
    auto entry = live.find(combo);
    if (entry == live.end())
        return;
    // Example: with registrations A then B for one combination, destroying B leaves A, whose
    // action then runs on presses. Destroying A as well ungrabs the combination.
    std::erase_if(entry->second,
                  [registration](const Live &l) { return l.registration == registration; });
    if (entry->second.empty()) {
        live.erase(entry);
        // While suspended the combination is already ungrabbed, so ungrab is not called again.
        if (!suspended())
            backend->ungrab(combo);
    }
}

void HotKeyRegistry::State::setGrabbed(bool grabbed)
{
    for (const auto &[combo, registrations] : live) {
        if (grabbed)
            backend->grab(combo); // a refusal now leaves that shortcut silent, as at registration
        else
            backend->ungrab(combo);
    }
}

void HotKeyRegistry::State::pressed(HotKeyCombo combo)
{
    auto entry = live.find(combo);
    if (entry == live.end() || entry->second.empty())
        return;
    // The action runs later, never inside the desktop's event dispatch; a HotKey released in
    // between takes its action with it (the action may capture objects that went with it).
    std::weak_ptr<Registration> newest = entry->second.back().handle;
    // Only the newest registration runs. A delay of 0 still defers the action past the current
    // dispatch.
    scheduler.runAfter(0, nullptr, [newest] {
        std::shared_ptr<const std::function<void()>> action;
        if (std::shared_ptr<Registration> registration = newest.lock())
            action = registration->action();
        if (action && *action)
            (*action)();
    });
}

HotKeyRegistry::HotKeyRegistry(std::unique_ptr<HotKeyBackend> backend, Scheduler &scheduler)
    : m_state(std::make_shared<State>(std::move(backend), scheduler))
{
    std::weak_ptr<State> state = m_state;
    m_state->backend->setPressHandler([state](HotKeyCombo combo) {
        if (std::shared_ptr<State> s = state.lock())
            s->pressed(combo);
    });
}

HotKeyRegistry::~HotKeyRegistry()
{
    // Runs before live is cleared, because setGrabbed walks live; while suspended the grabs are
    // already dropped.
    if (!m_state->suspended())
        m_state->setGrabbed(false);
    m_state->live.clear();
    // After this, presses reach no state.
    m_state->backend->setPressHandler({});
}

std::shared_ptr<HotKeyRegistry::Registration> HotKeyRegistry::add(HotKeyCombo combo,
                                                                  std::function<void()> action)
{
    // operator[] creates the entry; it is erased again if the first grab is refused, so no empty
    // list remains.
    std::vector<State::Live> &registrations = m_state->live[combo];
    // While suspended nothing is grabbed; the combination is grabbed when the suspension ends.
    if (registrations.empty() && !m_state->suspended() && !m_state->backend->grab(combo)) {
        m_state->live.erase(combo);
        // Null tells the caller the combination could not be grabbed.
        return nullptr;
    }
    auto registration = std::make_shared<Registration>(m_state, combo, std::move(action));
    registrations.push_back({registration.get(), registration});
    return registration;
}

void HotKeyRegistry::setHoldHandler(std::function<void(bool)> handler)
{
    m_state->backend->setHoldHandler(std::move(handler));
}

bool HotKeyRegistry::mayMissPresses() const
{
    return m_state->backend->mayMissPresses();
}

std::shared_ptr<void> HotKeyRegistry::suspend()
{
    // Only the outermost of nested suspensions ungrabs.
    if (m_state->suspensions++ == 0)
        m_state->setGrabbed(false);
    std::weak_ptr<State> state = m_state;
    // A null pointer with a deleter: releasing the last copy of the token runs the lambda. It
    // regrabs when the last suspension ends, and does nothing once the registry is gone.
    return std::shared_ptr<void>(nullptr, [state](void *) {
        if (std::shared_ptr<State> s = state.lock(); s && --s->suspensions == 0)
            s->setGrabbed(true);
    });
}
