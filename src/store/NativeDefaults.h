#pragma once

#include "store/UserDefaults.h"

#include <QSettings>

// The platform's own preferences (the user defaults on macOS), which store each key on its own.
class NativeDefaults final : public UserDefaults {
public:
    NativeDefaults(const QString &organization, const QString &application);

    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;

private:
    QSettings m_settings;
};
