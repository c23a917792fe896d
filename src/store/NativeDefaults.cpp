/*
 * Keeps each preference in QSettings under the given organization and application, passing every
 * read and write straight through.
 */
#include "store/NativeDefaults.h"

NativeDefaults::NativeDefaults(const QString &organization, const QString &application)
    : m_settings(organization, application)
{}

QVariant NativeDefaults::value(const QString &key) const
{
    return m_settings.value(key);
}

void NativeDefaults::setValue(const QString &key, const QVariant &value)
{
    m_settings.setValue(key, value);
}
