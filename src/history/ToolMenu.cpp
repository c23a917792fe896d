/*
 * Fills a caller's menu with one checkable item per measuring tool, grouped in a QActionGroup, and
 * can adopt a snap-to-edges item. Clicks only write Settings. refresh reads the settings back into
 * the marks and the menu's title whenever the tool or snapping changes, and again before the menu
 * shows.
 */
#include "history/ToolMenu.h"

#include "store/Settings.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>

ToolMenu::ToolMenu(Settings &settings, QMenu *menu, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_menu(menu)
{
    auto *group = new QActionGroup(m_menu);
    for (MeasureTool tool : allMeasureTools()) {
        // The key works while measuring; the menu shows it as a hint only.
        QAction *item = m_menu->addAction(
            ::title(tool) + u'\t' + QKeySequence(toolKey(tool)).toString(QKeySequence::NativeText));
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, tool] { m_settings.setMeasureTool(tool); });
        m_items.insert(tool, item);
    }
    connect(&m_settings, &Settings::measureToolChanged, this, &ToolMenu::refresh);
    connect(&m_settings, &Settings::snapToEdgesChanged, this, &ToolMenu::refresh);
    connect(m_menu, &QMenu::aboutToShow, this, &ToolMenu::refresh);
    refresh();
}

void ToolMenu::bindSnapToEdges(QAction *item)
{
    m_snapToEdges = item;
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this](bool on) { m_settings.setSnapToEdges(on); });
    refresh();
}

void ToolMenu::refresh()
{
    const MeasureTool chosen = m_settings.measureTool();
    // The submenu's own title names the chosen tool.
    m_menu->setTitle(title(chosen));
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        it.value()->setChecked(it.key() == chosen);
    // Stays null until bindSnapToEdges runs, so refresh skips it until then.
    if (m_snapToEdges)
        m_snapToEdges->setChecked(m_settings.snapToEdges());
}

QString ToolMenu::title(MeasureTool tool)
{
    // ::title reaches the global tool name, not this static function of the same name.
    return tr("Tool: %1").arg(::title(tool));
}
