#pragma once

#include <QString>
#include <memory>

// Starting the program when the user logs in. A refused request answers false.
class LoginItem {
public:
    virtual ~LoginItem() = default;
    // Read from the system each time, never cached.
    virtual bool isEnabled() const = 0;
    virtual bool registerItem() = 0;
    virtual bool unregisterItem() = 0;
    // Empty where the system offers login items; otherwise one sentence saying why it does
    // not, and every request is refused.
    virtual QString unavailableReason() const { return {}; }
    // Registered, but the system waits for the user to allow it (also after the user turned it
    // off in the system's settings); it does not launch anything until then.
    virtual bool requiresApproval() const { return false; }
};

// The running platform's login item: the XDG autostart entry on Linux, the application's own
// login item service on macOS.
std::unique_ptr<LoginItem> createLoginItem();

// XDG autostart entry: <autostartDir>/linnaro.desktop starting programPath.
class AutostartLoginItem final : public LoginItem {
public:
    // autostartDir defaults to $XDG_CONFIG_HOME/autostart (~/.config/autostart).
    explicit AutostartLoginItem(QString programPath, QString autostartDir = {});

    bool isEnabled() const override;
    bool registerItem() override;
    bool unregisterItem() override;

    QString entryPath() const;

private:
    QString m_programPath;
    QString m_autostartDir;
};
