/*
 * Builds the settings page: a title and body text above one card that holds the hold-key pills,
 * the shortcut recorder, the points/pixels switch and two startup switches, with dividers between
 * them. Each control writes its choice straight into Settings when clicked. The hold-key and unit
 * pills are restyled only from Settings' change signals, so a change made anywhere else shows here
 * too. The constructor builds the card before it subscribes, because the subscription handlers
 * reach into the pills and switches the card creates.
 */
#include "onboarding/SettingsPage.h"

#include "panels/CardFrame.h"
#include "panels/PageParts.h"
#include "panels/PillButton.h"
#include "onboarding/ShortcutRecorderButton.h"
#include "onboarding/ToggleSwitch.h"
#include "panels/WrappingText.h"
#include "platform/DesktopWords.h"
#include "store/Settings.h"
#include "theme/Theme.h"

#include <QBoxLayout>
#include <QLabel>

namespace {
constexpr int kSpacing = 14;
constexpr int kTextSpacing = 6;
constexpr qreal kTitleSize = 20;
constexpr qreal kBodySize = 12.5;
constexpr qreal kBodyLineSpacing = 2;

constexpr int kCardSpacing = 12;
constexpr int kCardPadding = 16;
constexpr qreal kCardRadius = 16;
constexpr qreal kCardFill = 0.04;
constexpr qreal kCardBorder = 0.08;
constexpr qreal kCardBorderWidth = 0.6;
constexpr qreal kDividerOpacity = 0.06;

constexpr int kGroupSpacing = 7;
constexpr qreal kGroupTitleSize = 10;
constexpr qreal kGroupTitleTracking = 1.1;
constexpr int kPillSpacing = 8;
constexpr qreal kPillFontSize = 11.5;
constexpr qreal kPillPadding = 12;
constexpr qreal kPillHeight = 28;
constexpr qreal kPillRestingText = 0.85;
constexpr qreal kPillRestingFill = 0.07;
constexpr qreal kPillRestingBorder = 0.12;
constexpr qreal kPillBorderWidth = 0.6;

constexpr int kRowTextSpacing = 2;
constexpr qreal kRowTitleSize = 12.5;
constexpr qreal kRowHintSize = 11;

constexpr int kUnitSpacing = 4;
constexpr int kUnitSwitchPadding = 3;
constexpr qreal kUnitSwitchFill = 0.06;
constexpr qreal kUnitFontSize = 11;
constexpr qreal kUnitPadding = 12;
constexpr qreal kUnitHeight = 24;
constexpr qreal kUnitRestingText = 0.75;

constexpr int kSwitchRowSpacing = 10;

// Lit pills are black text on cyan with no border. Resting ones use translucent white text, fill
// and outline, so only the selected key stands out.
PillStyle holdKeyPillStyle(bool selected)
{
    PillStyle style;
    style.font = Theme::font(kPillFontSize, QFont::DemiBold);
    style.foreground = selected ? QColor(Qt::black) : Theme::white(kPillRestingText);
    style.fill = selected ? Theme::cyan() : Theme::white(kPillRestingFill);
    style.border = selected ? QColor(Qt::transparent) : Theme::white(kPillRestingBorder);
    style.borderWidth = kPillBorderWidth;
    style.padded(kPillPadding);
    style.height = kPillHeight;
    return style;
}

// Unlike the hold-key pills, a resting unit pill has a transparent fill and no border. The switch
// frame behind it shows through, so the two pills read as one segmented control.
PillStyle unitPillStyle(bool active)
{
    PillStyle style;
    style.font = Theme::font(kUnitFontSize, QFont::DemiBold);
    style.foreground = active ? QColor(Qt::black) : Theme::white(kUnitRestingText);
    style.fill = active ? Theme::cyan() : QColor(Qt::transparent);
    style.padded(kUnitPadding);
    style.height = kUnitHeight;
    return style;
}

// With hintLabel the hint's label is made even while empty (hidden then), for later notes.
QLayout *titledRow(const QString &title, const QString &hint, QWidget *control, QWidget *parent,
                   QLabel **hintLabel = nullptr)
{
    auto *row = PageParts::row(-1);
    auto *texts = PageParts::column(kRowTextSpacing);
    texts->addWidget(PageParts::label(title, Theme::font(kRowTitleSize, QFont::Medium),
                                      Theme::primaryText(), parent));
    if (!hint.isEmpty() || hintLabel) {
        QLabel *label =
            PageParts::label(hint, Theme::font(kRowHintSize), Theme::secondaryText(), parent);
        label->setVisible(!hint.isEmpty());
        texts->addWidget(label);
        if (hintLabel)
            *hintLabel = label;
    }
    row->addLayout(texts);
    // The stretch pushes the control to the row's right edge, however wide the title and hint are.
    row->addStretch(1);
    row->addWidget(control, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

SettingsPage::SettingsPage(Settings &settings, HotKeyRegistry *hotKeys, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_hotKeys(hotKeys)
{
    auto *page = PageParts::column(kSpacing);
    setLayout(page);

    auto *text = PageParts::column(kTextSpacing);
    text->addWidget(PageParts::title(tr("Make it yours"), kTitleSize, this));
    text->addWidget(PageParts::body(tr("Pick your defaults now — you can change these anytime "
                                       "from the gear icon or top menu bar."),
                                    kBodySize, kBodyLineSpacing, this));
    page->addLayout(text);
    page->addWidget(makeSettingsCard());
    page->addStretch(1);

    // Each subscribe pairs a getter with its change signal, and the handlers only restyle. The
    // writing happens in the click handlers of the make* methods, so a click lights a pill only
    // after it has gone through Settings and come back.
    settings.subscribe(&Settings::holdKey, &Settings::holdKeyChanged, this,
                       [this](HoldKey key) { showHoldKey(key); });
    settings.subscribe(&Settings::physicalPixels, &Settings::physicalPixelsChanged, this,
                       [this](bool) { showUnit(); });
    // The real unit has no subscribe of its own here. This connection makes a change of the real
    // unit alone relight the unit pills, while the physicalPixels subscription covers the pixel
    // choice.
    connect(&settings, &Settings::realUnitChanged, this, [this] { showUnit(); });
    settings.subscribe(&Settings::launchAtLogin, &Settings::launchAtLoginChanged, this,
                       [this](bool launch) {
                           // A change to the login setting can also change the note under the
                           // switch, so the switch and the note are refreshed together.
                           m_launchAtLogin->setChecked(launch);
                           showLaunchAtLoginNote();
                       });
    settings.subscribe(&Settings::showInDock, &Settings::showInDockChanged, this,
                       [this](bool show) { m_showInDock->setChecked(show); });
}

// Sections are stacked in a fixed order with a faint divider between each pair. Every control is
// parented to the card, so the card's frame and padding enclose them all.
QWidget *SettingsPage::makeSettingsCard()
{
    auto *card = new CardFrame(
        {kCardRadius, Theme::white(kCardFill), Theme::white(kCardBorder), kCardBorderWidth}, this);
    auto *column = PageParts::column(kCardSpacing);
    column->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    card->setLayout(column);
    column->addLayout(makeHoldKeyGroup(card));
    column->addWidget(PageParts::divider(kDividerOpacity, card));
    column->addLayout(makeShortcutRow(card));
    column->addWidget(PageParts::divider(kDividerOpacity, card));
    column->addLayout(makeUnitRow(card));
    column->addWidget(PageParts::divider(kDividerOpacity, card));
    column->addLayout(makeStartupSwitches(card));
    return card;
}

QLayout *SettingsPage::makeHoldKeyGroup(QWidget *card)
{
    auto *group = PageParts::column(kGroupSpacing);
    QFont titleFont = Theme::font(kGroupTitleSize, QFont::DemiBold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, kGroupTitleTracking);
    group->addWidget(
        PageParts::label(tr("HOLD KEY TO MEASURE"), titleFont, Theme::secondaryText(), card));

    auto *pills = PageParts::row(kPillSpacing);
    // Every pill starts unlit and captures its key by value. A click only asks Settings to take
    // that key, and showHoldKey lights the pill once holdKeyChanged comes back.
    for (HoldKey key : allHoldKeys()) {
        auto *pill =
            new PillButton(DesktopWords::display(label(key)), holdKeyPillStyle(false), card);
        connect(pill, &QAbstractButton::clicked, this, [this, key] { m_settings.setHoldKey(key); });
        // This hash is how showHoldKey and holdKeyPill find a pill by its key.
        m_holdKeyPills.insert(key, pill);
        pills->addWidget(pill, 0, Qt::AlignVCenter);
    }
    pills->addStretch(1);
    group->addLayout(pills);
    return group;
}

QLayout *SettingsPage::makeShortcutRow(QWidget *card)
{
    // The recorder starts from the current shortcut. bindTo then keeps it in step with Settings
    // and passes on the hot-key registry, which may be null.
    m_recorder = new ShortcutRecorderButton(m_settings.toggleShortcut(), card);
    m_recorder->bindTo(m_settings, m_hotKeys);
    return titledRow(tr("Pause / resume shortcut"), tr("Click to record any key combo"), m_recorder,
                     card);
}

QLayout *SettingsPage::makeUnitRow(QWidget *card)
{
    auto *unitSwitch = new CardFrame({-1, Theme::white(kUnitSwitchFill)}, card);
    auto *pills = PageParts::row(kUnitSpacing);
    pills->setContentsMargins(kUnitSwitchPadding, kUnitSwitchPadding, kUnitSwitchPadding,
                              kUnitSwitchPadding);
    unitSwitch->setLayout(pills);
    // A fixed size keeps the switch's rounded frame tight around its two pills instead of
    // stretching it across the row.
    unitSwitch->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pointsPill = new PillButton(tr("Points (pt)"), unitPillStyle(false), unitSwitch);
    m_pixelsPill = new PillButton(tr("Pixels (px)"), unitPillStyle(false), unitSwitch);
    // Both pills go through countIn, which also clears any real unit, so picking either pill
    // leaves real-unit mode.
    connect(m_pointsPill, &QAbstractButton::clicked, this, [this] { countIn(false); });
    connect(m_pixelsPill, &QAbstractButton::clicked, this, [this] { countIn(true); });
    pills->addWidget(m_pointsPill);
    pills->addWidget(m_pixelsPill);
    return titledRow(tr("Count in"), tr("Points (pt) or physical pixels (px)"), unitSwitch, card);
}

QLayout *SettingsPage::makeStartupSwitches(QWidget *card)
{
    auto *rows = PageParts::column(kSwitchRowSpacing);
    m_launchAtLogin = new ToggleSwitch(Theme::cyan(), card);
    // Writing the setting and refreshing the note here shows the note at once. The
    // launchAtLoginChanged handler refreshes it again when the setting reports back.
    connect(m_launchAtLogin, &QAbstractButton::clicked, this, [this](bool on) {
        m_settings.setLaunchAtLogin(on);
        showLaunchAtLoginNote();
    });
    // Where the system offers no login items the switch is off for good and says why.
    m_launchAtLogin->setEnabled(m_settings.launchAtLoginUnavailableReason().isEmpty());
    m_launchAtLogin->setAccessibleName(tr("Launch at login"));
    // Passing &m_launchAtLoginNote makes titledRow create the hint label even though there is no
    // hint text. The label must exist before showLaunchAtLoginNote runs on the next line.
    rows->addLayout(
        titledRow(tr("Launch at login"), {}, m_launchAtLogin, card, &m_launchAtLoginNote));
    showLaunchAtLoginNote();
    m_showInDock = new ToggleSwitch(Theme::cyan(), card);
    connect(m_showInDock, &QAbstractButton::clicked, this,
            [this](bool on) { m_settings.setShowInDock(on); });
    m_showInDock->setAccessibleName(DesktopWords::display(tr("Show in Dock")));
    rows->addLayout(titledRow(tr("Show in Dock"), {}, m_showInDock, card));
    return rows;
}

// Why the item is unavailable, or what the system waits for before it launches anything.
void SettingsPage::showLaunchAtLoginNote()
{
    // A call made before makeStartupSwitches has created the label does nothing.
    if (!m_launchAtLoginNote)
        return;
    const QString note = m_settings.launchAtLoginNote();
    m_launchAtLoginNote->setText(note);
    m_launchAtLoginNote->setVisible(!note.isEmpty());
    // The tooltip carries the same note, and an empty note clears it.
    m_launchAtLogin->setToolTip(note);
}

void SettingsPage::showHoldKey(HoldKey key)
{
    // Every pill is restyled and only the matching one is lit. A key that has no pill leaves all
    // of them unlit.
    for (auto it = m_holdKeyPills.cbegin(); it != m_holdKeyPills.cend(); ++it)
        it.value()->setPillStyle(holdKeyPillStyle(it.key() == key));
}

// While a unit of the world is chosen neither pill is lit; choosing one counts in it again.
void SettingsPage::showUnit()
{
    // For example, with no real unit and physicalPixels true, counting is true and only the pixels
    // pill is lit. With any real unit set, both pills are unlit whatever physicalPixels holds.
    const bool counting = !m_settings.realUnit();
    const bool pixels = m_settings.physicalPixels();
    m_pointsPill->setPillStyle(unitPillStyle(counting && !pixels));
    m_pixelsPill->setPillStyle(unitPillStyle(counting && pixels));
}

void SettingsPage::countIn(bool physicalPixels)
{
    // The real unit is cleared first, so that when physicalPixels is written showUnit already sees
    // counting mode and lights the chosen pill.
    m_settings.setRealUnit(std::nullopt);
    m_settings.setPhysicalPixels(physicalPixels);
}
