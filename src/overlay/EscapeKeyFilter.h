#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Watches the whole application for Esc while the overlay is active. Esc inside a text field
// ends the editing; otherwise onEscape runs. Esc is swallowed in both cases; other keys pass.
class EscapeKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit EscapeKeyFilter(std::function<void()> onEscape, QObject *parent = nullptr);

    // Only an enabled filter looks at keys; the overlay enables it while active.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // A widget with this property set to true (or inside one) takes Esc itself, as a search
    // field closes on it; the filter leaves the key to it.
    static constexpr const char *HandlesEscapeProperty = "linnaroHandlesEscape";

    // A line edit, text edit or plain text edit, or a subclass of one.
    static bool isTextField(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_onEscape;
    bool m_enabled = false;
};
