#pragma once

#include <QString>

// Starting the program when the user logs in. A refused request answers false.
class LoginItem {
public:
    virtual ~LoginItem() = default;
    // Read from the system each time, never cached.
    virtual bool isEnabled() const = 0;
    virtual bool registerItem() = 0;
    virtual bool unregisterItem() = 0;
};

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
