#pragma once

#include "store/MeasureTool.h"

#include <QHash>
#include <QObject>

class QAction;
class QMenu;
class Settings;

// The "Tool" submenu of the tray and gear menus (Line, Box, Spacing, Free, the chosen one
// checked, its title "Tool: Spacing") and the "Snap to Edges" toggle each menu places in its
// snapping group. Marks follow the settings, whoever changes them (the keys while measuring
// too).
class ToolMenu : public QObject {
    Q_OBJECT
public:
    // Fills `menu`, which the caller made in its own style and keeps.
    ToolMenu(Settings &settings, QMenu *menu, QObject *parent = nullptr);

    // Makes `item` the checkable "Snap to Edges" toggle.
    void bindSnapToEdges(QAction *item);
    void refresh();

    QMenu *menu() const { return m_menu; }
    QAction *item(MeasureTool tool) const { return m_items.value(tool); }
    QAction *snapToEdgesItem() const { return m_snapToEdges; }

    // "Tool: Line".
    static QString title(MeasureTool tool);

private:
    Settings &m_settings;
    QMenu *m_menu;
    QHash<MeasureTool, QAction *> m_items;
    QAction *m_snapToEdges = nullptr;
};
