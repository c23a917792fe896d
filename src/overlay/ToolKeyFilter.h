#pragma once

#include <QObject>
#include <functional>

class QWindow;
class Settings;

// While the overlay measures with the keyboard, L, B, S and F (no modifiers) choose the Line,
// Box, Spacing and Free tools, and E turns Snap to Edges on or off. Only presses aimed at an
// overlay window count: a text field of a panel keeps its letters.
class ToolKeyFilter : public QObject {
    Q_OBJECT
public:
    ToolKeyFilter(Settings &settings, std::function<bool(const QWindow *)> isOverlay,
                  QObject *parent = nullptr);

    static constexpr int SnapToEdgesKey = Qt::Key_E;

    void setEnabled(bool enabled) { m_enabled = enabled; }

    // What a key (Qt::Key_L ...) pressed without modifiers does to the settings; true when it
    // is one of the overlay's keys. For keys that reach the overlay other than as Qt events.
    static bool applyKey(Settings &settings, int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Settings &m_settings;
    std::function<bool(const QWindow *)> m_isOverlay;
    bool m_enabled = false;
};
