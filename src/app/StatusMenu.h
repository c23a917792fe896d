#pragma once

#include "store/HoldKey.h"
#include "store/ToggleShortcut.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

class ToolMenu;

class AppDelegate;
class QAction;
class QMenu;
class UnitsMenu;

// The tray icon's menu: built once, titles and check marks refreshed each time it opens.
class StatusMenu : public QObject {
    Q_OBJECT
public:
    // Each item keeps its title in the program's own (macOS) wording under this property; the
    // text shown is that title in the desktop's words.
    static constexpr const char *MacTitleProperty = "macTitle";

    explicit StatusMenu(AppDelegate &delegate);
    ~StatusMenu() override;

    // Fills the menu; it exists, empty, from construction on.
    void build();
    // Refreshes titles and check marks; runs just before the menu shows.
    void menuWillOpen();
    // Shows the pause/resume shortcut beside the Start/Stop item.
    void mirrorShortcut(const ToggleShortcut &shortcut);
    // A caveat about the shortcut, shown as the tooltip of the items that show it; empty for
    // none. For desktops that may keep the key presses from the program.
    void setShortcutNote(const QString &note);

    QMenu *menu() const { return m_menu.get(); }
    // What the Start/Stop item shows as its key: one lower-case character or nothing, and the
    // modifier flags (platform/ModifierFlags.h) to go with it.
    QString keyEquivalent() const { return m_keyEquivalent; }
    quint64 keyEquivalentModifierMask() const { return m_keyEquivalentModifiers; }

    QAction *toggleItem = nullptr;
    QAction *historyItem = nullptr;
    QAction *copyAllItem = nullptr;
    QAction *exportItem = nullptr;
    QAction *eyeItem = nullptr;
    QAction *holdItem = nullptr;
    QAction *holdKeyItem = nullptr;
    QHash<HoldKey, QAction *> holdKeyChoiceItems;
    QAction *shortcutMenuItem = nullptr;
    QHash<ToggleShortcut, QAction *> shortcutChoiceItems;
    QAction *onceItem = nullptr;
    QAction *alwaysItem = nullptr;
    QAction *stayItem = nullptr;
    QAction *fadeItem = nullptr;
    QAction *snapItem = nullptr;
    QAction *pointsItem = nullptr;
    QAction *pixelsItem = nullptr;
    // The "Units" submenu, right after "Pixels (px)".
    UnitsMenu *unitsMenu = nullptr;
    QAction *unitsMenuItem = nullptr;
    ToolMenu *toolMenu = nullptr;
    QAction *toolMenuItem = nullptr;
    QAction *snapToEdgesItem = nullptr;
    QAction *calibrateItem = nullptr;
    QAction *launchAtLoginItem = nullptr;
    QAction *showInDockItem = nullptr;
    QAction *tutorialItem = nullptr;
    QAction *quitItem = nullptr;

private:
    struct GroupEntry {
        QAction **item;
        QString title;
        void (AppDelegate::*action)();
    };
    void addGroup(const QString &title, std::initializer_list<GroupEntry> entries);
    QAction *addItem(const QString &title, void (AppDelegate::*action)(), int indentation = 0);
    std::unique_ptr<QMenu> buildHoldKeyMenu();
    std::unique_ptr<QMenu> buildShortcutMenu();
    void setTitle(QAction *item, const QString &title);

    AppDelegate &m_delegate;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QMenu> m_holdKeyMenu;
    std::unique_ptr<QMenu> m_shortcutMenu;
    std::unique_ptr<QMenu> m_unitsMenu;
    std::unique_ptr<QMenu> m_toolMenu;
    QString m_keyEquivalent;
    QString m_shortcutNote;
    quint64 m_keyEquivalentModifiers = 0;
};
