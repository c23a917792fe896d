/*
 * Fills a caller's menu with checkable millimetre, centimetre and inch items, a separator and a
 * custom-scale item. The fixed units write Settings directly; the custom item only opens the
 * editor. refresh takes the marks, the custom item's text and enabled state, and the menu's title
 * from Settings. setEditor enables the custom item.
 */
#include "history/UnitsMenu.h"

#include "history/CustomScaleEditor.h"
#include "store/LengthText.h"
#include "store/Settings.h"

#include <QAction>
#include <QMenu>

namespace {

QString unitTitle(RealUnit unit)
{
    switch (unit) {
    case RealUnit::Millimetres:
        return UnitsMenu::tr("Millimetres (mm)");
    case RealUnit::Centimetres:
        return UnitsMenu::tr("Centimetres (cm)");
    case RealUnit::Inches:
        return UnitsMenu::tr("Inches (in)");
    case RealUnit::Custom:
        break;
    }
    // Custom has no fixed title; its item's text comes from customScaleTitle in refresh.
    return {};
}

} // namespace

UnitsMenu::UnitsMenu(Settings &settings, QMenu *menu, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_menu(menu)
{
    // Custom is kept out of this loop because it opens the editor instead of setting the unit.
    for (RealUnit unit : {RealUnit::Millimetres, RealUnit::Centimetres, RealUnit::Inches}) {
        QAction *item = m_menu->addAction(unitTitle(unit));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, unit] { m_settings.setRealUnit(unit); });
        m_items.insert(unit, item);
    }
    m_menu->addSeparator();
    QAction *custom = m_menu->addAction(QString());
    custom->setCheckable(true);
    connect(custom, &QAction::triggered, this, [this] {
        // The mark follows the settings, not the click: the scale is chosen once accepted.
        refresh();
        if (m_editor)
            m_editor->editCustomScale();
    });
    m_items.insert(RealUnit::Custom, custom);
    refresh();
}

void UnitsMenu::setEditor(CustomScaleEditor *editor)
{
    m_editor = editor;
    refresh();
}

void UnitsMenu::refresh()
{
    const std::optional<RealUnit> chosen = m_settings.realUnit();
    const CustomScale scale = m_settings.customScale();
    m_menu->setTitle(title(chosen, scale));
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        it.value()->setChecked(chosen == it.key());
    QAction *custom = m_items.value(RealUnit::Custom);
    // A lone & in menu text marks a mnemonic; doubling it shows the character, so a unit named
    // "A&B" reads as written.
    custom->setText(customScaleTitle(scale).replace(u'&', QStringLiteral("&&")));
    custom->setEnabled(m_editor != nullptr);
}

QString UnitsMenu::title(std::optional<RealUnit> chosen, const CustomScale &scale)
{
    if (!chosen)
        return tr("Units");
    // A custom scale shows the user's unit name; fixed units use rawValue's text.
    const QString name = *chosen == RealUnit::Custom ? scale.unitName : rawValue(*chosen);
    return tr("Units: %1").arg(name).replace(u'&', QStringLiteral("&&"));
}

QString UnitsMenu::customScaleTitle(const CustomScale &scale)
{
    // A scale equal to the default counts as unset.
    if (scale == CustomScale{})
        return tr("Custom scale…");
    // The count passes through LengthText::significantText before the unit name is added.
    return tr("Custom: 1 pt = %1 %2…")
        .arg(LengthText::significantText(scale.unitsPerPoint), scale.unitName);
}
