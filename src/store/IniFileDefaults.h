#pragma once

#include "store/UserDefaults.h"

#include <QHash>

// Preferences in an INI file as QSettings writes it, but written one line at a time: assigning
// a key rewrites that key's value (or adds its line) and keeps every other byte of the file,
// so comments, unknown keys and values this program cannot read survive. Values are read once,
// at creation, with QSettings' own reader.
class IniFileDefaults final : public UserDefaults {
public:
    explicit IniFileDefaults(QString path);

    QString fileName() const { return m_path; }

    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;

private:
    QString m_path;
    QHash<QString, QVariant> m_values;
};
