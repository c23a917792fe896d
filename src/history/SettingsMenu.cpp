/*
 * Builds one gear button whose menu is made once in build(). Each choice is connected to a
 * Settings setter, or to a presenter the panel hands in later. refresh() rewrites every title,
 * check mark and enabled state from the settings. It runs at construction, on each listed settings
 * signal, when a presenter is set, and before every popup. Submenus for tools and units are handed
 * to ToolMenu and UnitsMenu, which refresh() also refreshes.
 */
#include "SettingsMenu.h"

#include "history/CalibrationPresenter.h"
#include "history/HowTo.h"
#include "history/OnboardingPresenter.h"
#include "history/ToolMenu.h"
#include "history/UnitsMenu.h"
#include "platform/DesktopWords.h"
#include "store/Settings.h"
#include "theme/IconButton.h"
#include "theme/KeyboardReach.h"
#include "theme/MenuStyle.h"
#include "theme/SymbolIcon.h"
#include "theme/Theme.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>

namespace {

// Pixels between the bottom of the button and the top of the opened menu.
constexpr int MenuGap = 4;

QString words(const QString &macText)
{
    return DesktopWords::display(macText);
}

// The panel is always dark; so is its menu.
QMenu *makeMenu(QWidget *parent)
{
    QMenu *menu = MenuStyle::panelMenu(parent);
    // Sections are separator actions. Collapsing could drop a leading or adjacent one, and with it
    // the section title.
    menu->setSeparatorsCollapsible(false);
    // A disabled item says why in its tool tip.
    menu->setToolTipsVisible(true);
    return menu;
}

} // namespace

SettingsMenu::SettingsMenu(Settings &settings, OnboardingPresenter *onboarding, QWidget *parent)
    : QAbstractButton(parent)
    , m_settings(settings)
    , m_onboarding(onboarding)
    , m_menu(makeMenu(nullptr))
{
    KeyboardReach::button(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(tr("Settings"));
    setAccessibleName(tr("Settings"));
    build();
    refresh();
    // Opening always goes through popUp(), which refreshes first.
    connect(this, &QAbstractButton::clicked, this, &SettingsMenu::popUp);

    // Each of these signals reruns the whole refresh(), not just the item that changed.
    const auto refreshLater = [this] { refresh(); };
    connect(&m_settings, &Settings::captureModeChanged, this, refreshLater);
    connect(&m_settings, &Settings::holdKeyChanged, this, refreshLater);
    connect(&m_settings, &Settings::toggleShortcutChanged, this, refreshLater);
    connect(&m_settings, &Settings::pinBehaviorChanged, this, refreshLater);
    connect(&m_settings, &Settings::snapToPreviousChanged, this, refreshLater);
    connect(&m_settings, &Settings::physicalPixelsChanged, this, refreshLater);
    connect(&m_settings, &Settings::realUnitChanged, this, refreshLater);
    connect(&m_settings, &Settings::customScaleChanged, this, refreshLater);
    connect(&m_settings, &Settings::launchAtLoginChanged, this, refreshLater);
    connect(&m_settings, &Settings::showInDockChanged, this, refreshLater);
}

SettingsMenu::~SettingsMenu()
{
    delete m_menu;
}

void SettingsMenu::setCustomScaleEditor(CustomScaleEditor *editor)
{
    // m_unitsMenu is created in build(), which the constructor has already run.
    m_unitsMenu->setEditor(editor);
}

void SettingsMenu::setOnboardingPresenter(OnboardingPresenter *onboarding)
{
    m_onboarding = onboarding;
    // Refreshing enables or disables "Custom shortcut…" and "How to Use…" to match the new
    // presenter.
    refresh();
}

QAction *SettingsMenu::addChoice(QMenu *menu, QActionGroup *group, std::function<void()> choose)
{
    // Created without text; the caller or refresh() gives it one.
    QAction *action = menu->addAction(QString());
    action->setCheckable(true);
    // The group makes its checkable items exclusive, unless a policy set on it says otherwise.
    group->addAction(action);
    connect(action, &QAction::triggered, this, std::move(choose));
    return action;
}

QAction *SettingsMenu::addToggle(QMenu *menu, std::function<void(bool)> set)
{
    QAction *action = menu->addAction(QString());
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, std::move(set));
    return action;
}

void SettingsMenu::build()
{
    Settings &s = m_settings;

    m_menu->addSection(tr("Measure with"));
    auto *modes = new QActionGroup(m_menu);
    // The capture mode texts are set in refresh(), since the hold-shift entry names the current
    // hold key.
    for (CaptureMode mode : {CaptureMode::HoldShift, CaptureMode::Once, CaptureMode::Always})
        m_captureModeItems[mode] = addChoice(m_menu, modes, [&s, mode] { s.setCaptureMode(mode); });

    m_holdKeyMenu = makeMenu(m_menu);
    m_menu->addMenu(m_holdKeyMenu);
    m_holdKeyMenu->addSection(tr("Hold key"));
    auto *keys = new QActionGroup(m_holdKeyMenu);
    // Hold key texts stay fixed; only the submenu title, set in refresh(), names the current key.
    for (HoldKey key : allHoldKeys()) {
        QAction *item = addChoice(m_holdKeyMenu, keys, [&s, key] { s.setHoldKey(key); });
        item->setText(words(title(key)));
        m_holdKeyItems[key] = item;
    }

    m_shortcutMenu = makeMenu(m_menu);
    m_menu->addMenu(m_shortcutMenu);
    // Presets are plain actions, not checkable ones. refresh() marks the current one with an icon
    // and matches items to presets by index, so m_presetItems must keep the order of presets().
    for (const ToggleShortcut &preset : ToggleShortcut::presets()) {
        QAction *item = m_shortcutMenu->addAction(words(preset.displayText()));
        connect(item, &QAction::triggered, this, [&s, preset] { s.setToggleShortcut(preset); });
        m_presetItems.append(item);
    }
    m_shortcutMenu->addSeparator();
    m_customShortcutItem = m_shortcutMenu->addAction(tr("Custom shortcut…"));
    // Without a presenter this does nothing; refresh() also disables the item then.
    connect(m_customShortcutItem, &QAction::triggered, this, [this] {
        if (m_onboarding)
            m_onboarding->show(CustomShortcutStep);
    });

    // ToolMenu fills and refreshes its own submenu and gets the snap-to-edges action below.
    m_toolMenu = new ToolMenu(s, makeMenu(m_menu), this);
    m_menu->addMenu(m_toolMenu->menu());

    m_menu->addSection(tr("Measurements"));
    auto *pins = new QActionGroup(m_menu);
    m_pinBehaviorItems[PinBehavior::Stay] =
        addChoice(m_menu, pins, [&s] { s.setPinBehavior(PinBehavior::Stay); });
    m_pinBehaviorItems[PinBehavior::Stay]->setText(tr("Stay on screen"));
    m_pinBehaviorItems[PinBehavior::Fade] =
        addChoice(m_menu, pins, [&s] { s.setPinBehavior(PinBehavior::Fade); });
    m_pinBehaviorItems[PinBehavior::Fade]->setText(
        tr("Fade after %1 seconds").arg(quint64(PinFadeDelaySeconds)));

    m_menu->addSection(tr("Snapping"));
    m_snapItem = addToggle(m_menu, [&s](bool on) { s.setSnapToPrevious(on); });
    m_snapItem->setText(tr("Snap to earlier measurements"));
    QAction *snapToEdges = m_menu->addAction(tr("Snap to Edges"));
    m_toolMenu->bindSnapToEdges(snapToEdges);

    m_menu->addSection(tr("Count in"));
    auto *units = new QActionGroup(m_menu);
    // Points and pixels count without a unit of the world; one mark across these and the units.
    units->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // Choosing points or pixels clears any real unit, so the two kinds of unit are never both
    // active.
    m_pointsItem = addChoice(m_menu, units, [&s] {
        s.setRealUnit(std::nullopt);
        s.setPhysicalPixels(false);
    });
    m_pointsItem->setText(tr("Points (pt)"));
    m_pixelsItem = addChoice(m_menu, units, [&s] {
        s.setRealUnit(std::nullopt);
        s.setPhysicalPixels(true);
    });
    m_pixelsItem->setText(tr("Pixels (px)"));
    m_unitsMenu = new UnitsMenu(s, makeMenu(m_menu), this);
    m_menu->addMenu(m_unitsMenu->menu());
    m_calibrateItem = m_menu->addAction(tr("Calibrate…"));
    // The calibration presenter is set later, so it is checked here as well as disabled in
    // refresh().
    connect(m_calibrateItem, &QAction::triggered, this, [this] {
        if (m_calibration)
            m_calibration->calibrate();
    });

    m_menu->addSection(tr("History"));
    m_copyAllItem = m_menu->addAction(tr("Copy All"));
    connect(m_copyAllItem, &QAction::triggered, this, &SettingsMenu::copyAllRequested);
    m_exportItem = m_menu->addAction(tr("Export History…"));
    connect(m_exportItem, &QAction::triggered, this, &SettingsMenu::exportRequested);

    m_menu->addSection(tr("App"));
    m_launchAtLoginItem = addToggle(m_menu, [&s](bool on) { s.setLaunchAtLogin(on); });
    m_launchAtLoginItem->setText(tr("Launch at login"));
    m_showInDockItem = addToggle(m_menu, [&s](bool on) { s.setShowInDock(on); });
    m_showInDockItem->setText(words(tr("Show in Dock")));

    m_menu->addSeparator();
    m_howToUseItem = m_menu->addAction(tr("How to Use…"));
    connect(m_howToUseItem, &QAction::triggered, this, [this] {
        if (m_onboarding)
            m_onboarding->show(HowToUseStep);
    });

    m_quitSeparator = m_menu->addSeparator();
    m_quitItem = m_menu->addAction(tr("Quit Linnaro"));
    connect(m_quitItem, &QAction::triggered, qApp, &QCoreApplication::quit);
    // Quit starts hidden; setQuitOffered(true) shows it with its separator.
    setQuitOffered(false);
}

void SettingsMenu::setCalibrationPresenter(CalibrationPresenter *calibration)
{
    m_calibration = calibration;
    refresh();
}

void SettingsMenu::setQuitOffered(bool offered)
{
    m_quitSeparator->setVisible(offered);
    m_quitItem->setVisible(offered);
}

bool SettingsMenu::quitOffered() const
{
    // Reads back the visibility that setQuitOffered() gave the action.
    return m_quitItem->isVisible();
}

// Titles that carry the current hold key or shortcut, and every mark, from the settings.
void SettingsMenu::refresh()
{
    const Settings &s = m_settings;
    // The hold key glyphs go into two titles: the hold-shift entry and the hold key submenu.
    const QString holdGlyphs = glyphs(s.holdKey());

    m_captureModeItems[CaptureMode::HoldShift]->setText(
        words(tr("Hold %1 (click through otherwise)").arg(holdGlyphs)));
    m_captureModeItems[CaptureMode::Once]->setText(tr("One measurement after Start"));
    m_captureModeItems[CaptureMode::Always]->setText(tr("Always capture the mouse"));
    for (auto it = m_captureModeItems.cbegin(); it != m_captureModeItems.cend(); ++it)
        it.value()->setChecked(it.key() == s.captureMode());

    m_holdKeyMenu->setTitle(words(tr("Hold key: %1").arg(holdGlyphs)));
    for (auto it = m_holdKeyItems.cbegin(); it != m_holdKeyItems.cend(); ++it)
        it.value()->setChecked(it.key() == s.holdKey());

    const ToggleShortcut current = s.toggleShortcut();
    m_shortcutMenu->setTitle(words(tr("Pause / resume: %1").arg(current.displayText())));
    const QIcon check = SymbolIcon::icon(QStringLiteral("checkmark"), Theme::primaryText());
    for (int i = 0; i < m_presetItems.size(); ++i) {
        // Compares the current shortcut with each preset, in the same order the items were built.
        const bool isCurrent = ToggleShortcut::presets().at(i) == current;
        m_presetItems[i]->setIcon(isCurrent ? check : QIcon());
        m_presetItems[i]->setIconVisibleInMenu(isCurrent);
    }

    for (auto it = m_pinBehaviorItems.cbegin(); it != m_pinBehaviorItems.cend(); ++it)
        it.value()->setChecked(it.key() == s.pinBehavior());
    m_snapItem->setChecked(s.snapToPrevious());
    m_pointsItem->setChecked(!s.realUnit() && !s.physicalPixels());
    m_pixelsItem->setChecked(!s.realUnit() && s.physicalPixels());
    m_unitsMenu->refresh();
    m_toolMenu->refresh();
    m_launchAtLoginItem->setChecked(s.launchAtLogin());
    // The item is disabled while a reason is given. The note shows as its tool tip, which
    // makeMenu() made visible.
    m_launchAtLoginItem->setEnabled(s.launchAtLoginUnavailableReason().isEmpty());
    m_launchAtLoginItem->setToolTip(s.launchAtLoginNote());
    m_showInDockItem->setChecked(s.showInDock());

    // The walkthrough and calibration entries are enabled only while their presenters exist.
    m_customShortcutItem->setEnabled(m_onboarding != nullptr);
    m_howToUseItem->setEnabled(m_onboarding != nullptr);
    m_calibrateItem->setEnabled(m_calibration != nullptr);
}

void SettingsMenu::popUp()
{
    // Refreshing here also catches values with no change signal connected above, such as whether
    // launch at login is available.
    refresh();
    // Opens at the button's bottom-left corner, MenuGap below, in global coordinates.
    m_menu->popup(mapToGlobal(QPoint(0, height() + MenuGap)));
}

QSize SettingsMenu::sizeHint() const
{
    // The button is always a Size by Size square.
    return {Size, Size};
}

// Its look never changes with hover: the gear at 0.75 white on a faint circle.
void SettingsMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The gear is painted with the same fixed arguments every time, whatever the button's state.
    IconButton::paint(p, QRectF(rect()), QStringLiteral("gearshape"), Qt::white, false);
}
