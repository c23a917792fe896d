#pragma once

#include <QWidget>

class HotKeyRegistry;
class InteractiveHistoryPreview;
class Pasteboard;
class Scheduler;
class Settings;
class ShortcutRecorderButton;

// The second page: saved history and quick controls, with a working sample row and the
// pause/resume shortcut.
class ControlsPage : public QWidget {
    Q_OBJECT
public:
    ControlsPage(Settings &settings, Scheduler &scheduler, Pasteboard &pasteboard,
                 HotKeyRegistry *hotKeys = nullptr, QWidget *parent = nullptr);

    InteractiveHistoryPreview *preview() const { return m_preview; }
    ShortcutRecorderButton *recorder() const { return m_recorder; }

private:
    InteractiveHistoryPreview *m_preview = nullptr;
    ShortcutRecorderButton *m_recorder = nullptr;
};
