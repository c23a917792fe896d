#pragma once

#include "theme/IconButton.h"

class Settings;

// Hides or shows the measurements left on screen (the pinsHidden setting).
class EyeButton : public IconButton {
    Q_OBJECT
public:
    static constexpr qreal HiddenTintOpacity = 0.55;

    explicit EyeButton(Settings &settings, QWidget *parent = nullptr);

private:
    void refresh(bool pinsHidden);

    Settings &m_settings;
};
