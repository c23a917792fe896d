/*
 * Turns key presses without modifiers in overlay windows into settings changes. The event filter
 * screens each event, and applyKey maps the key to a Snap to Edges toggle or a tool choice.
 */
#include "overlay/ToolKeyFilter.h"

#include "store/Settings.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

ToolKeyFilter::ToolKeyFilter(Settings &settings, std::function<bool(const QWindow *)> isOverlay,
                             QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_isOverlay(std::move(isOverlay))
{}

bool ToolKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Qt delivers a key press to the window first, then to its widgets: act on the window's.
    if (!m_enabled || event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // A press carrying any modifier other than the keypad flag passes through. Auto-repeat is
    // ignored, so holding E flips snapping once rather than over and over.
    if (key->modifiers() & ~Qt::KeypadModifier || key->isAutoRepeat())
        return false;
    if (!m_isOverlay(static_cast<QWindow *>(watched)))
        return false;
    return applyKey(m_settings, key->key());
}

bool ToolKeyFilter::applyKey(Settings &settings, int key)
{
    if (key == SnapToEdgesKey) {
        settings.setSnapToEdges(!settings.snapToEdges());
        return true;
    }
    for (MeasureTool tool : allMeasureTools()) {
        if (key == toolKey(tool)) {
            // The tool is set only when it differs, but the key counts as handled either way and
            // is consumed.
            if (settings.measureTool() != tool)
                settings.setMeasureTool(tool);
            return true;
        }
    }
    return false;
}
