#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// The user's preferences store: a flat set of keys. Only an assignment writes, and it writes
// that key alone; every other stored text, comments included, stays as it is.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    // The stored value, an invalid QVariant when the key is missing. Text-based storage gives
    // most values back as text ("true", "12").
    virtual QVariant value(const QString &key) const = 0;
    // Stores the value at once. A refused write keeps the stored file as it was; the value
    // still reads back in this run, and writeProblem() tells why it is not stored.
    virtual void setValue(const QString &key, const QVariant &value) = 0;

    // Why the last write failed, in a few plain words ("disk full"); empty once one succeeds.
    virtual QString writeProblem() const { return {}; }
    // Runs after each write that changed writeProblem().
    void setWriteProblemListener(std::function<void()> listener)
    {
        m_writeProblemListener = std::move(listener);
    }

    // The program's own: the user defaults on macOS, $XDG_CONFIG_HOME/<org>/<app>.conf on Linux.
    static std::unique_ptr<UserDefaults> standard(const QString &organization,
                                                  const QString &application);

protected:
    void tellWriteProblemChanged() const
    {
        if (m_writeProblemListener)
            m_writeProblemListener();
    }

private:
    std::function<void()> m_writeProblemListener;
};
