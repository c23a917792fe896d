#pragma once

#include "platform/TrayHostWatch.h"

#include <QAbstractNativeEventFilter>
#include <cstdint>

// A starting XEmbed tray announces itself with a MANAGER message on the root window, which the
// toolkit's own connection already receives; this filter only listens.
class TrayHostWatchX11 final : public TrayHostWatch, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit TrayHostWatchX11(QObject *parent = nullptr);
    ~TrayHostWatchX11() override;

    // True when the application runs on Qt's xcb platform.
    static bool isAvailable();
    bool isWatching() const override { return m_manager != 0; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    uint32_t m_manager = 0;
    uint32_t m_traySelection = 0;
};
