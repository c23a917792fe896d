#pragma once

#include "platform/LoginItem.h"

// The application registered as its own login item through ServiceManagement (macOS 13 and
// later). It needs the program to run from its app bundle, whose identifier names the item.
class ServiceLoginItem final : public LoginItem {
public:
    bool isEnabled() const override;
    bool registerItem() override;
    bool unregisterItem() override;
    QString unavailableReason() const override;
    bool requiresApproval() const override;
};
