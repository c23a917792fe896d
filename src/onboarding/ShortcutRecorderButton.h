#pragma once

#include "store/ToggleShortcut.h"

#include <QAbstractButton>
#include <memory>

class Settings;
class BackGlow;
class HotKeyRegistry;

// The capsule that shows a shortcut as key symbols and records a new one: a click starts
// recording, the next key press with a modifier and a usable key becomes the shortcut, and Esc
// or a second click cancels.
//
// While recording, an application-wide key filter sees every key press that reaches this
// program: Esc and accepted presses are swallowed, anything else goes on. The filter exists
// only while recording and goes away when the button leaves the screen.
class ShortcutRecorderButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ShortcutRecorderButton(const ToggleShortcut &shortcut = {}, QWidget *parent = nullptr);
    ~ShortcutRecorderButton() override;

    // Two-way binding to the setting: shows its value now and on every change, and assigns it
    // when a shortcut is recorded. While recording, the system-wide hot keys (if given) are
    // suspended so that the current shortcut's own keys can be recorded.
    void bindTo(Settings &settings, HotKeyRegistry *hotKeys = nullptr);

    ToggleShortcut shortcut() const { return m_shortcut; }
    void setShortcut(const ToggleShortcut &shortcut);
    bool isRecording() const { return m_recording; }
    bool isFilteringKeys() const { return m_filtering; }

    void startRecording();
    void stopRecording();

    // What the capsule shows: "Press shortcut…" while recording, else one piece per symbol in
    // the desktop's words.
    QStringList displayedPieces() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void shortcutRecorded(const ToggleShortcut &shortcut);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void toggleRecording();
    void refreshLook();

    ToggleShortcut m_shortcut;
    bool m_recording = false;
    bool m_filtering = false;
    HotKeyRegistry *m_hotKeys = nullptr;
    std::shared_ptr<void> m_hotKeysSuspended;
    BackGlow *m_glow = nullptr;
};
