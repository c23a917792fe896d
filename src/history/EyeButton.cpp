/*
 * Toggles the pinsHidden setting on each click and redraws itself from that setting. It shows a
 * cyan eye while the pins are visible and a dimmed, slashed eye while they are hidden. Its tooltip
 * and accessible name describe what the next click will do.
 */
#include "EyeButton.h"

#include "store/Settings.h"
#include "theme/Theme.h"

EyeButton::EyeButton(Settings &settings, QWidget *parent)
    : IconButton(QStringLiteral("eye"), Theme::cyan(), parent)
    , m_settings(settings)
{
    connect(this, &QAbstractButton::clicked, this,
            [this] { m_settings.setPinsHidden(!m_settings.pinsHidden()); });
    m_settings.subscribe(&Settings::pinsHidden, &Settings::pinsHiddenChanged, this,
                         [this](bool hidden) { refresh(hidden); });
}

void EyeButton::refresh(bool pinsHidden)
{
    setSymbol(QLatin1String(pinsHidden ? "eye.slash" : "eye"));
    setTint(pinsHidden ? Theme::white(HiddenTintOpacity) : Theme::cyan());
    const QString help =
        pinsHidden ? tr("Show measurements on screen") : tr("Hide measurements on screen");
    setToolTip(help);
    setAccessibleName(help);
}
