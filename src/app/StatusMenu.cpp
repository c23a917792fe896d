/*
 * Builds the tray menu once and refreshes it each time it opens. build() adds items in their final
 * order. Each group is a disabled title, indented checkable entries and a closing separator, and
 * submenus go in before that separator. Titles are set empty or provisional at build time.
 * menuWillOpen(), tied to aboutToShow, rewrites them and every check mark from the delegate's
 * settings and state. Every title passes through setTitle(), which reads an item's indent level
 * from a dynamic property, so that property must be set before the title.
 */
#include "StatusMenu.h"

#include "AppDelegate.h"
#include "HistoryPanelAccess.h"
#include "history/ToolMenu.h"
#include "history/UnitsMenu.h"
#include "overlay/OverlayController.h"
#include "platform/DesktopWords.h"
#include "platform/KeyTable.h"
#include "platform/ModifierFlags.h"
#include "store/Settings.h"
#include "theme/MenuStyle.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>

namespace {
// Holds an item's indent level, read back by setTitle(); an item without it counts as level 0.
constexpr const char *IndentProperty = "linnaroIndent";
// Menus have no indentation levels here; leading spaces stand in for one level.
const QString Indent = QStringLiteral("    ");

// Any positive level gives one four-space indent; level 2 looks the same as level 1.
QString indented(const QString &title, int level)
{
    return level > 0 ? Indent + title : title;
}
} // namespace

namespace {
// The desktop's palette, but marks only beside chosen items and group titles set apart.
std::unique_ptr<QMenu> makeMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->setStyle(MenuStyle::instance());
    return menu;
}
} // namespace

StatusMenu::StatusMenu(AppDelegate &delegate)
    : m_delegate(delegate)
    , m_menu(makeMenu())
{
    // A disabled item says why in its tool tip.
    m_menu->setToolTipsVisible(true);
}

StatusMenu::~StatusMenu() = default;

// Keeps the untranslated title under MacTitleProperty, then shows the desktop's wording, indented.
// Each '&' is doubled so Qt shows it rather than taking it as a mnemonic: "Copy & Paste" is shown
// as "Copy && Paste".
void StatusMenu::setTitle(QAction *item, const QString &title)
{
    item->setProperty(MacTitleProperty, title);
    const int level = item->property(IndentProperty).toInt();
    item->setText(indented(DesktopWords::display(title), level).replace('&', "&&"));
}

// The indent property is set before setTitle() reads it. A null action leaves the item
// unconnected, for headers and for items wired up elsewhere.
QAction *StatusMenu::addItem(const QString &title, void (AppDelegate::*action)(), int indentation)
{
    auto *item = m_menu->addAction(QString());
    item->setProperty(IndentProperty, indentation);
    setTitle(item, title);
    if (action)
        connect(item, &QAction::triggered, &m_delegate, action);
    return item;
}

// Entries are written back through their member pointers, indented one level and made checkable.
// The closing separator becomes the anchor that build() inserts submenus before.
void StatusMenu::addGroup(const QString &title, std::initializer_list<GroupEntry> entries)
{
    QAction *header = addItem(title, nullptr);
    header->setEnabled(false);
    MenuStyle::setRole(header, MenuStyle::Role::Title);
    for (const auto &entry : entries) {
        *entry.item = addItem(entry.title, entry.action, 1);
        (*entry.item)->setCheckable(true);
    }
    m_menu->addSeparator();
}

void StatusMenu::build()
{
    // Connected before any item exists, so the first opening already refreshes everything.
    connect(m_menu.get(), &QMenu::aboutToShow, this, &StatusMenu::menuWillOpen);

    // Toggle, history and eye items start untitled; menuWillOpen() gives them titles that depend
    // on state.
    toggleItem = addItem({}, &AppDelegate::toggleOverlay);
    toggleItem->setShortcutContext(Qt::WidgetShortcut); // shown only; the hot key does the work
    // Runs after toggleItem exists, so the default shortcut is shown on the item and not only
    // stored.
    mirrorShortcut(ToggleShortcut::defaultShortcut());
    historyItem = addItem({}, &AppDelegate::toggleHistory);
    copyAllItem = addItem(tr("Copy All"), &AppDelegate::copyAll);
    exportItem = addItem(tr("Export History…"), &AppDelegate::exportHistory);
    eyeItem = addItem({}, &AppDelegate::toggleEye);
    m_menu->addSeparator();

    addGroup(
        tr("Measure with"),
        {{&holdItem, tr("Hold %1 (click through otherwise)").arg(glyphs(HoldKey::ControlShift)),
          &AppDelegate::setHold},
         {&onceItem, tr("One measurement after Start"), &AppDelegate::setOnce},
         {&alwaysItem, tr("Always capture the mouse"), &AppDelegate::setAlways}});
    // Taken right after addGroup(), while the last action is still this group's separator. Each
    // insertAction before it lands inside the group, in call order: hold key, then shortcut, then
    // tool.
    const auto groupEnd = m_menu->actions().constLast(); // the group's closing separator

    m_holdKeyMenu = buildHoldKeyMenu();
    holdKeyItem = m_holdKeyMenu->menuAction();
    holdKeyItem->setProperty(IndentProperty, 1);
    setTitle(holdKeyItem, tr("Hold key"));
    m_menu->insertAction(groupEnd, holdKeyItem);

    m_shortcutMenu = buildShortcutMenu();
    shortcutMenuItem = m_shortcutMenu->menuAction();
    shortcutMenuItem->setProperty(IndentProperty, 1);
    setTitle(shortcutMenuItem, tr("Pause / resume shortcut"));
    m_menu->insertAction(groupEnd, shortcutMenuItem);
    // Reapplies any note stored before build(), now that both items that show it exist.
    setShortcutNote(m_shortcutNote);

    m_toolMenu = makeMenu();
    toolMenu = new ToolMenu(m_delegate.settings(), m_toolMenu.get(), this);
    toolMenuItem = m_toolMenu->menuAction();
    toolMenuItem->setProperty(IndentProperty, 1);
    m_menu->insertAction(groupEnd, toolMenuItem);
    // The tool submenu's title follows the current measure tool on every opening; the line after
    // gives it one at build time.
    connect(m_menu.get(), &QMenu::aboutToShow, toolMenu, [this] {
        setTitle(toolMenuItem, ToolMenu::title(m_delegate.settings().measureTool()));
    });
    setTitle(toolMenuItem, ToolMenu::title(m_delegate.settings().measureTool()));

    addGroup(tr("Measurements"), {{&stayItem, tr("Stay on screen"), &AppDelegate::setStay},
                                  {&fadeItem, tr("Fade after %1 seconds").arg(PinFadeDelaySeconds),
                                   &AppDelegate::setFade}});
    addGroup(tr("Snapping"),
             {{&snapItem, tr("Snap to earlier measurements"), &AppDelegate::toggleSnap}});
    // The same anchor as groupEnd, for the Snapping group: Snap to Edges goes in after its only
    // entry.
    const auto snappingEnd = m_menu->actions().constLast(); // the group's closing separator
    snapToEdgesItem = addItem(tr("Snap to Edges"), nullptr, 1);
    m_menu->insertAction(snappingEnd, snapToEdgesItem);
    // Has no delegate action; ToolMenu takes over this item.
    toolMenu->bindSnapToEdges(snapToEdgesItem);
    addGroup(tr("Count in"), {{&pointsItem, tr("Points (pt)"), &AppDelegate::usePoints},
                              {&pixelsItem, tr("Pixels (px)"), &AppDelegate::usePixels}});
    m_unitsMenu = makeMenu();
    unitsMenu = new UnitsMenu(m_delegate.settings(), m_unitsMenu.get(), this);
    unitsMenu->setEditor(m_delegate.customScaleEditor());
    unitsMenuItem = m_unitsMenu->menuAction();
    unitsMenuItem->setProperty(IndentProperty, 1);
    setTitle(unitsMenuItem, tr("Units"));
    // The last action here is the Count in group's separator, so Units goes in after the pixels
    // entry.
    m_menu->insertAction(m_menu->actions().constLast(), unitsMenuItem);
    // A plain item at the end of the group, before its closing separator.
    const auto countInEnd = m_menu->actions().constLast();
    calibrateItem = addItem(tr("Calibrate…"), &AppDelegate::calibrate, 1);
    m_menu->insertAction(countInEnd, calibrateItem);
    addGroup(tr("App"),
             {{&launchAtLoginItem, tr("Launch at login"), &AppDelegate::toggleLaunchAtLogin},
              {&showInDockItem, tr("Show in Dock"), &AppDelegate::toggleShowInDock}});

    tutorialItem = addItem(tr("How to Use…"), &AppDelegate::showTutorial);
    m_menu->addSeparator();
    // Bypasses the delegate and goes straight to QCoreApplication::quit.
    quitItem = addItem(tr("Quit Linnaro"), nullptr);
    quitItem->setShortcut(QKeySequence::Quit);
    quitItem->setShortcutContext(Qt::WidgetShortcut);
    // Stays in this menu: on macOS Qt would move an item called "Quit" into the application menu.
    quitItem->setMenuRole(QAction::NoRole);
    connect(quitItem, &QAction::triggered, qApp, &QCoreApplication::quit);
}

// Each choice carries rawValue(key) as its data, and that QVariant is what the delegate receives.
// The items are kept by key so menuWillOpen() can check the current one.
std::unique_ptr<QMenu> StatusMenu::buildHoldKeyMenu()
{
    auto menu = makeMenu();
    for (HoldKey key : allHoldKeys()) {
        auto *item = menu->addAction(DesktopWords::display(title(key)));
        item->setCheckable(true);
        item->setData(rawValue(key));
        connect(item, &QAction::triggered, this,
                [this, item] { m_delegate.selectHoldKey(item->data()); });
        holdKeyChoiceItems.insert(key, item);
    }
    return menu;
}

// Works like the hold key menu, with each preset stored as a QVariant. The custom item after the
// separator is not checkable and is not kept in shortcutChoiceItems.
std::unique_ptr<QMenu> StatusMenu::buildShortcutMenu()
{
    auto menu = makeMenu();
    for (const ToggleShortcut &preset : ToggleShortcut::presets()) {
        auto *item = menu->addAction(DesktopWords::display(preset.displayText()));
        item->setCheckable(true);
        item->setData(QVariant::fromValue(preset));
        connect(item, &QAction::triggered, this,
                [this, item] { m_delegate.selectShortcutPreset(item->data()); });
        shortcutChoiceItems.insert(preset, item);
    }
    menu->addSeparator();
    auto *custom = menu->addAction(DesktopWords::display(tr("Custom shortcut…")));
    connect(custom, &QAction::triggered, &m_delegate, &AppDelegate::openCustomShortcut);
    return menu;
}

// Only one item per group ends up checked, because each mark compares against a single current
// setting.
void StatusMenu::menuWillOpen()
{
    Settings &settings = m_delegate.settings();
    setTitle(toggleItem,
             m_delegate.overlay().isActive() ? tr("Stop Measuring") : tr("Start Measuring"));
    setTitle(historyItem,
             m_delegate.history().isPanelVisible() ? tr("Hide History") : tr("Show History"));
    setTitle(eyeItem, settings.pinsHidden() ? tr("Show Measurements") : tr("Hide Measurements"));

    const QString holdGlyphs = glyphs(settings.holdKey());
    // The hold item's title is rebuilt from the current hold key; build() used the Control-Shift
    // glyphs.
    setTitle(holdItem, tr("Hold %1 (click through otherwise)").arg(holdGlyphs));
    holdItem->setChecked(settings.captureMode() == CaptureMode::HoldShift);
    setTitle(holdKeyItem, tr("Hold key: %1").arg(holdGlyphs));
    for (auto it = holdKeyChoiceItems.cbegin(); it != holdKeyChoiceItems.cend(); ++it)
        it.value()->setChecked(it.key() == settings.holdKey());

    const ToggleShortcut shortcut = settings.toggleShortcut();
    setTitle(shortcutMenuItem, tr("Pause / resume: %1").arg(shortcut.displayText()));
    for (auto it = shortcutChoiceItems.cbegin(); it != shortcutChoiceItems.cend(); ++it)
        it.value()->setChecked(it.key() == shortcut);

    onceItem->setChecked(settings.captureMode() == CaptureMode::Once);
    alwaysItem->setChecked(settings.captureMode() == CaptureMode::Always);
    stayItem->setChecked(settings.pinBehavior() == PinBehavior::Stay);
    fadeItem->setChecked(settings.pinBehavior() == PinBehavior::Fade);
    snapItem->setChecked(settings.snapToPrevious());

    // Refreshed first, so the check mark and note below read current values.
    settings.refreshLaunchAtLogin();
    // With a real unit chosen, neither points nor pixels is checked; the Units title shows the
    // choice instead.
    pointsItem->setChecked(!settings.realUnit() && !settings.physicalPixels());
    pixelsItem->setChecked(!settings.realUnit() && settings.physicalPixels());
    unitsMenu->setEditor(m_delegate.customScaleEditor());
    unitsMenu->refresh();
    setTitle(unitsMenuItem, UnitsMenu::title(settings.realUnit(), settings.customScale()));
    calibrateItem->setEnabled(m_delegate.canCalibrate());
    launchAtLoginItem->setChecked(settings.launchAtLogin());
    // Disabled where there are no login items; either way the note says why it is not on.
    launchAtLoginItem->setEnabled(settings.launchAtLoginUnavailableReason().isEmpty());
    const QString loginItemNote = settings.launchAtLoginNote();
    launchAtLoginItem->setToolTip(loginItemNote);
    // Overrides the earlier setting: tool tips show only while the shortcut note or the login note
    // has text.
    m_menu->setToolTipsVisible(!m_shortcutNote.isEmpty() || !loginItemNote.isEmpty());
    showInDockItem->setChecked(settings.showInDock());
}

// Items are null before build(), so a note set earlier is only stored, and build() applies it
// later.
void StatusMenu::setShortcutNote(const QString &note)
{
    m_shortcutNote = note;
    m_menu->setToolTipsVisible(!note.isEmpty());
    for (QAction *item : {toggleItem, shortcutMenuItem}) {
        if (item)
            item->setToolTip(note);
    }
}

void StatusMenu::mirrorShortcut(const ToggleShortcut &shortcut)
{
    // Only a one-character label becomes a key equivalent, lowered: "M" gives "m". A longer label
    // such as "Space" gives none.
    m_keyEquivalent = shortcut.keyLabel.size() == 1 ? shortcut.keyLabel.toLower() : QString();
    m_keyEquivalentModifiers = CarbonModifiers::toFlags(shortcut.carbonModifiers);
    // Before build() the key and flags are only stored; build() calls this again once the item
    // exists.
    if (!toggleItem)
        return;
    const auto qtKey = KeyTable::qtKeyForKeyCode(int(shortcut.keyCode));
    // With no single-character label or no Qt key for the code, the item shows no shortcut at all.
    if (m_keyEquivalent.isEmpty() || !qtKey) {
        toggleItem->setShortcut({});
        return;
    }
    toggleItem->setShortcut(QKeySequence(
        QKeyCombination(ModifierFlags::toQt(m_keyEquivalentModifiers), Qt::Key(*qtKey))));
}
