/*
 * Declares the onboarding settings page, forward-declaring the controls it only points to. The
 * accessors hand out the controls the constructor creates. holdKeyPill returns null for a key that
 * has no pill, because QHash::value gives a default-constructed pointer.
 */
#pragma once

#include "store/HoldKey.h"

#include <QHash>
#include <QWidget>

class HotKeyRegistry;
class QLabel;
class PillButton;
class Settings;
class ShortcutRecorderButton;
class ToggleSwitch;

// The third page: the main defaults (hold key, shortcut, unit, login and taskbar), each control
// writing straight into the settings and following them live.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(Settings &settings, HotKeyRegistry *hotKeys = nullptr,
                          QWidget *parent = nullptr);

    PillButton *holdKeyPill(HoldKey key) const { return m_holdKeyPills.value(key); }
    ShortcutRecorderButton *recorder() const { return m_recorder; }
    PillButton *pointsPill() const { return m_pointsPill; }
    PillButton *pixelsPill() const { return m_pixelsPill; }
    ToggleSwitch *launchAtLoginSwitch() const { return m_launchAtLogin; }
    QLabel *launchAtLoginNote() const { return m_launchAtLoginNote; }
    ToggleSwitch *showInDockSwitch() const { return m_showInDock; }

private:
    QWidget *makeSettingsCard();
    QLayout *makeHoldKeyGroup(QWidget *card);
    QLayout *makeShortcutRow(QWidget *card);
    QLayout *makeUnitRow(QWidget *card);
    QLayout *makeStartupSwitches(QWidget *card);
    void showLaunchAtLoginNote();
    void showHoldKey(HoldKey key);
    void showUnit();
    void countIn(bool physicalPixels);

    // Held by reference, so the Settings object must outlive the page.
    Settings &m_settings;
    // May be null; it is only passed on to the recorder.
    HotKeyRegistry *m_hotKeys = nullptr;
    QHash<HoldKey, PillButton *> m_holdKeyPills;
    ShortcutRecorderButton *m_recorder = nullptr;
    PillButton *m_pointsPill = nullptr;
    PillButton *m_pixelsPill = nullptr;
    ToggleSwitch *m_launchAtLogin = nullptr;
    // Created even while there is no note, so a later note can be shown in place.
    QLabel *m_launchAtLoginNote = nullptr;
    ToggleSwitch *m_showInDock = nullptr;
};
