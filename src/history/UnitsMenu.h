#pragma once

#include "store/CustomScale.h"
#include "store/RealUnit.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

class CustomScaleEditor;
class QAction;
class QMenu;
class Settings;

// The "Units" submenu of the tray and gear menus: millimetres, centimetres and inches, and the
// custom scale, the unit counted in checked. Choosing a unit counts in it (points or pixels stay
// as they were underneath); "Custom scale…" opens the editor, which chooses it once a scale is
// accepted. The menu's own title says which unit is chosen.
class UnitsMenu : public QObject {
    Q_OBJECT
public:
    // Fills `menu`, which the caller made in its own style and keeps.
    UnitsMenu(Settings &settings, QMenu *menu, QObject *parent = nullptr);

    // Without an editor "Custom scale…" is disabled.
    void setEditor(CustomScaleEditor *editor);
    // Titles and marks from the settings.
    void refresh();

    QMenu *menu() const { return m_menu; }
    QAction *item(RealUnit unit) const { return m_items.value(unit); }

    // "Units", or "Units: mm" (the custom unit's name for a custom scale).
    static QString title(std::optional<RealUnit> chosen, const CustomScale &scale);
    // "Custom scale…" until a scale is set, then "Custom: 1 pt = 0.0353 m…".
    static QString customScaleTitle(const CustomScale &scale);

private:
    Settings &m_settings;
    QMenu *m_menu;
    CustomScaleEditor *m_editor = nullptr;
    QHash<RealUnit, QAction *> m_items;
};
