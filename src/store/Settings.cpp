/*
 * Keeps every user preference in memory, reads them once from UserDefaults at construction and
 * writes each one back under its own key when it is assigned. Reading is lenient: the helpers
 * accept text, numbers or booleans as storage hands them, and an unreadable value leaves the
 * member's default. Every setter emits changed() first, then stores the value, emits its own
 * signal and runs its side effects. The launch-at-login flag mirrors LoginItem, and a guard flag
 * lets the code re-enter setLaunchAtLogin to match the system without asking the system to change
 * again.
 */
#include "store/Settings.h"

#include "platform/LoginItem.h"
#include "platform/TaskbarPolicy.h"
#include "store/PinBehaviorListener.h"
#include "store/UserDefaults.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

// A stored text value; numbers read as their text, anything else as missing.
std::optional<QString> readString(const UserDefaults &storage, const char *key)
{
    // Numbers are taken as their text, so a value stored as a number still parses. For example, an
    // edge tolerance stored as the integer 12 reads as "12".
    const QVariant value = storage.value(QLatin1String(key));
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return std::nullopt;
    }
}

// 0 would make every pixel an edge and 255 none.
bool isUsableTolerance(int tolerance)
{
    return tolerance >= 1 && tolerance <= 254;
}

// Truth of a text as the desktop's defaults read it: "true"/"yes"/a non-zero number.
bool textIsTrue(const QString &text)
{
    // The sign and leading zeros are dropped, so "-0" and "000" read as false. For example, "
    // +0042 " leaves "42", whose first character 4 makes it true.
    QStringView rest = QStringView(text).trimmed();
    if (rest.startsWith(u'+') || rest.startsWith(u'-'))
        rest = rest.mid(1);
    while (rest.startsWith(u'0'))
        rest = rest.mid(1);
    if (rest.isEmpty())
        return false;
    // Only the first remaining character decides, so "Yes" and "TRUE" both read as true, and a
    // text starting with any other letter is false.
    const QChar first = rest.front().toLower();
    return first == u'y' || first == u't' || (first >= u'1' && first <= u'9');
}

// A boolean, false when missing; text and numbers read leniently.
bool readBool(const UserDefaults &storage, const char *key)
{
    const QVariant value = storage.value(QLatin1String(key));
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        // Any non-zero number is true, so 0.5 reads as true.
        return value.toDouble() != 0;
    case QMetaType::QString:
        return textIsTrue(value.toString());
    default:
        return false;
    }
}

// Only a value that was stored as a boolean; text-based storage keeps booleans as
// "true"/"false".
std::optional<bool> readStoredBool(const UserDefaults &storage, const char *key)
{
    // Unlike readBool, a missing or unrecognised value gives none rather than false, so the caller
    // can tell it apart from a stored false and choose its own default.
    const QVariant value = storage.value(QLatin1String(key));
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
    }
    return std::nullopt;
}

std::optional<QByteArray> readData(const UserDefaults &storage, const char *key)
{
    const QVariant value = storage.value(QLatin1String(key));
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    // A hand-edited text file may hold the JSON as plain text.
    if (value.typeId() == QMetaType::QString)
        return value.toString().toUtf8();
    return std::nullopt;
}

bool isUsableWidth(double millimetres)
{
    // Rejects NaN, infinity, zero and negatives. Both loading and assignment use it, so both paths
    // keep the same rule.
    return std::isfinite(millimetres) && millimetres > 0;
}

QHash<QString, double> readCalibrations(const UserDefaults &storage, const char *key)
{
    QHash<QString, double> widths;
    const std::optional<QByteArray> data = readData(storage, key);
    if (!data)
        return widths;
    // Bytes that are not a JSON object give an empty object, so a damaged value loads as no
    // calibrations at all.
    const QJsonObject object = QJsonDocument::fromJson(*data).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // One odd entry costs that screen its calibration, not the others theirs.
        if (it.value().isDouble() && isUsableWidth(it.value().toDouble()))
            widths.insert(it.key(), it.value().toDouble());
    }
    return widths;
}

QByteArray calibrationsJson(const QHash<QString, double> &widths)
{
    // Writes the shape readCalibrations reads back: one number per screen identity, e.g.
    // {"a":344.2}.
    QJsonObject object;
    for (auto it = widths.begin(); it != widths.end(); ++it)
        object.insert(it.key(), it.value());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

Settings::Settings(UserDefaults &storage, LoginItem &loginItem, TaskbarPolicy &taskbar,
                   QObject *parent)
    : QObject(parent)
    , m_storage(storage)
    , m_loginItem(loginItem)
    , m_taskbar(taskbar)
{
    // The lambda captures this and re-reads storageProblem whenever storage reports a write
    // problem, turning each report into a signal that carries the current text.
    load();
    m_storage.setWriteProblemListener([this] { emit storageProblemChanged(storageProblem()); });
}

Settings::~Settings()
{
    // Clears the lambda that captures this, so storage no longer calls into this object once it is
    // destroyed.
    m_storage.setWriteProblemListener({});
}

QString Settings::storageProblem() const
{
    return m_storage.writeProblem();
}

void Settings::load()
{
    // Stored values are taken as they are: no side effect runs and nothing is written back.
    m_physicalPixels = readBool(m_storage, PhysicalPixelsKey);
    m_snapToPrevious = readBool(m_storage, SnapToPreviousKey);
    m_snapToEdges = readBool(m_storage, SnapToEdgesKey);
    // A missing key keeps the member's default, and an unknown tool text falls back to Line.
    if (const std::optional<QString> tool = readString(m_storage, MeasureToolKey))
        m_measureTool = measureToolFromRawValue(*tool).value_or(MeasureTool::Line);
    if (const std::optional<QString> tolerance = readString(m_storage, EdgeToleranceKey)) {
        bool ok = false;
        // Surrounding spaces are trimmed, so " 12 " parses. Non-numbers, and values outside 1-254
        // such as 0 or 255, keep DefaultEdgeTolerance, 30.
        const int value = tolerance->trimmed().toInt(&ok);
        if (ok && isUsableTolerance(value))
            m_edgeTolerance = value;
    }
    // Only the Once and Always texts are matched; any other text, or a missing key, leaves
    // HoldShift.
    const QString mode = readString(m_storage, CaptureModeKey).value_or(QString());
    if (mode == rawValue(CaptureMode::Once))
        m_captureMode = CaptureMode::Once;
    else if (mode == rawValue(CaptureMode::Always))
        m_captureMode = CaptureMode::Always;
    if (const std::optional<QString> key = readString(m_storage, HoldKeyKey))
        m_holdKey = holdKeyFromRawValue(*key).value_or(HoldKey::ControlShift);
    if (const std::optional<QByteArray> data = readData(m_storage, ToggleShortcutKey))
        m_toggleShortcut =
            ToggleShortcut::fromJson(*data).value_or(ToggleShortcut::defaultShortcut());
    // A missing key compares unequal, so only the exact Fade text switches the behaviour, and
    // everything else stays Stay.
    if (readString(m_storage, PinBehaviorKey) == rawValue(PinBehavior::Fade))
        m_pinBehavior = PinBehavior::Fade;
    // An unset dock value means shown, so readStoredBool is used to tell an absent key from a
    // stored false.
    m_showInDock = readStoredBool(m_storage, ShowInDockKey).value_or(true);
    m_hasSeenOnboarding = readBool(m_storage, HasSeenOnboardingKey);
    // An unknown unit text gives none, which counts in points or pixels; this matches what
    // setRealUnit stores for none.
    if (const std::optional<QString> unit = readString(m_storage, RealUnitKey))
        m_realUnit = realUnitFromRawValue(*unit);
    if (const std::optional<QByteArray> data = readData(m_storage, CustomScaleKey))
        m_customScale = CustomScale::fromJson(*data).value_or(CustomScale{});
    m_screenCalibrations = readCalibrations(m_storage, ScreenCalibrationsKey);
    // Runs last because it may call setLaunchAtLogin, which emits signals. The value comes from
    // the login item, since launchAtLogin is never written to storage.
    refreshLaunchAtLogin();
}

void Settings::setCaptureMode(CaptureMode mode)
{
    // changed() goes first while the getters still give the old value, so a listener can compare
    // the old value with the new one that follows.
    emit changed();
    m_captureMode = mode;
    emit captureModeChanged(mode);
    m_storage.setValue(QLatin1String(CaptureModeKey), rawValue(mode));
}

void Settings::setHoldKey(HoldKey key)
{
    emit changed();
    m_holdKey = key;
    emit holdKeyChanged(key);
    m_storage.setValue(QLatin1String(HoldKeyKey), rawValue(key));
}

void Settings::setToggleShortcut(const ToggleShortcut &shortcut)
{
    emit changed();
    m_toggleShortcut = shortcut;
    emit toggleShortcutChanged(shortcut);
    const QByteArray json = shortcut.toJson();
    // The key is written only when toJson gives bytes; otherwise the stored key is left as it was.
    if (!json.isEmpty())
        m_storage.setValue(QLatin1String(ToggleShortcutKey), json);
}

void Settings::setPinBehavior(PinBehavior behavior)
{
    emit changed();
    m_pinBehavior = behavior;
    emit pinBehaviorChanged(behavior);
    m_storage.setValue(QLatin1String(PinBehaviorKey), rawValue(behavior));
    // The listener is told last, after the storage write, and only when one is set.
    if (m_pinBehaviorListener)
        m_pinBehaviorListener->pinBehaviorChanged(behavior);
}

void Settings::setPinsHidden(bool hidden)
{
    emit changed();
    m_pinsHidden = hidden;
    emit pinsHiddenChanged(hidden);
}

void Settings::setSnapToPrevious(bool snap)
{
    emit changed();
    m_snapToPrevious = snap;
    emit snapToPreviousChanged(snap);
    m_storage.setValue(QLatin1String(SnapToPreviousKey), snap);
}

void Settings::setMeasureTool(MeasureTool tool)
{
    emit changed();
    m_measureTool = tool;
    emit measureToolChanged(tool);
    m_storage.setValue(QLatin1String(MeasureToolKey), rawValue(tool));
}

void Settings::setSnapToEdges(bool snap)
{
    emit changed();
    m_snapToEdges = snap;
    emit snapToEdgesChanged(snap);
    m_storage.setValue(QLatin1String(SnapToEdgesKey), snap);
}

void Settings::setEdgeTolerance(int tolerance)
{
    // A rejected value returns before changed(), so no signal fires and nothing is written.
    if (!isUsableTolerance(tolerance))
        return;
    emit changed();
    m_edgeTolerance = tolerance;
    emit edgeToleranceChanged(tolerance);
    m_storage.setValue(QLatin1String(EdgeToleranceKey), tolerance);
}

void Settings::setPhysicalPixels(bool physical)
{
    emit changed();
    m_physicalPixels = physical;
    emit physicalPixelsChanged(physical);
    m_storage.setValue(QLatin1String(PhysicalPixelsKey), physical);
}

void Settings::setRealUnit(std::optional<RealUnit> unit)
{
    emit changed();
    m_realUnit = unit;
    emit realUnitChanged(unit);
    // "" counts in points or pixels; an unknown text reads the same.
    m_storage.setValue(QLatin1String(RealUnitKey), unit ? rawValue(*unit) : QString());
}

void Settings::setCustomScale(const CustomScale &scale)
{
    // An invalid scale is dropped before any signal, as a rejected tolerance is.
    if (!scale.isValid())
        return;
    emit changed();
    m_customScale = scale;
    emit customScaleChanged(scale);
    m_storage.setValue(QLatin1String(CustomScaleKey), scale.toJson());
}

std::optional<double> Settings::screenCalibration(const QString &identity) const
{
    // Looks up without inserting anything. An unknown identity gives none, so the result can go
    // straight into ScreenScale::millimetresPerPixel.
    const auto it = m_screenCalibrations.constFind(identity);
    if (it == m_screenCalibrations.cend())
        return std::nullopt;
    return it.value();
}

void Settings::setScreenCalibration(const QString &identity, std::optional<double> widthMillimetres)
{
    // A bad width returns at once. None always passes and removes the entry, and it still emits
    // both signals when there was no entry to remove.
    if (widthMillimetres && !isUsableWidth(*widthMillimetres))
        return;
    emit changed();
    if (widthMillimetres)
        m_screenCalibrations.insert(identity, *widthMillimetres);
    else
        m_screenCalibrations.remove(identity);
    emit screenCalibrationsChanged();
    // The whole map is rewritten each time, so the stored JSON holds every calibration; e.g. two
    // screens give {"a":344,"b":597}.
    m_storage.setValue(QLatin1String(ScreenCalibrationsKey),
                       calibrationsJson(m_screenCalibrations));
}

void Settings::setShowInDock(bool show)
{
    emit changed();
    m_showInDock = show;
    emit showInDockChanged(show);
    m_storage.setValue(QLatin1String(ShowInDockKey), show);
    // The taskbar policy is changed only when it differs, so assigning the current value asks the
    // system for nothing.
    if (m_taskbar.showsInTaskbar() != show)
        m_taskbar.setShowsInTaskbar(show);
}

void Settings::setHasSeenOnboarding(bool seen)
{
    emit changed();
    m_hasSeenOnboarding = seen;
    emit hasSeenOnboardingChanged(seen);
    m_storage.setValue(QLatin1String(HasSeenOnboardingKey), seen);
}

void Settings::setLaunchAtLogin(bool launch)
{
    // The old value is taken before the assignment so updateLoginItem can tell whether the system
    // must be asked.
    const bool old = m_launchAtLogin;
    emit changed();
    m_launchAtLogin = launch;
    emit launchAtLoginChanged(launch);
    updateLoginItem(old, launch);
}

void Settings::updateLoginItem(bool oldValue, bool newValue)
{
    // During a sync the value already came from the system, so the request is skipped. An
    // unchanged value skips it too.
    if (m_isSyncingLaunchAtLogin || newValue == oldValue)
        return;
    const bool accepted = newValue ? m_loginItem.registerItem() : m_loginItem.unregisterItem();
    // An accepted request may still wait for the user's approval; the next refresh catches it.
    if (accepted)
        return;
    // On a refusal the flag is set around the nested setLaunchAtLogin. The nested call then takes
    // isEnabled() without issuing another request and emits launchAtLoginChanged with the system's
    // state.
    m_isSyncingLaunchAtLogin = true;
    setLaunchAtLogin(m_loginItem.isEnabled());
    m_isSyncingLaunchAtLogin = false;
}

QString Settings::launchAtLoginUnavailableReason() const
{
    return m_loginItem.unavailableReason();
}

QString Settings::launchAtLoginNote() const
{
    // The unavailable reason wins over the approval note. The login item is asked on every call,
    // and nothing is cached.
    if (QString reason = m_loginItem.unavailableReason(); !reason.isEmpty())
        return reason;
    if (m_loginItem.requiresApproval())
        return QCoreApplication::translate(
            "Settings", "Allow Linnaro in System Settings → General → Login Items");
    return {};
}

void Settings::refreshLaunchAtLogin()
{
    const bool enabled = m_loginItem.isEnabled();
    // Nothing is emitted when memory already matches the system.
    if (enabled == m_launchAtLogin)
        return;
    // The flag makes updateLoginItem return early, so matching the system never registers or
    // unregisters anything.
    m_isSyncingLaunchAtLogin = true;
    setLaunchAtLogin(enabled);
    m_isSyncingLaunchAtLogin = false;
}

QMetaObject::Connection
Settings::subscribeToggleShortcut(const QObject *receiver,
                                  std::function<void(const ToggleShortcut &)> slot)
{
    // Fixes the template's types for callers holding a std::function: they get the current
    // shortcut at once, then each later assignment.
    return subscribe(&Settings::toggleShortcut, &Settings::toggleShortcutChanged, receiver,
                     std::move(slot));
}
