#pragma once

#include "platform/LoginItem.h"

// A login item that can be told to refuse requests, or to be missing from the system.
class FakeLoginItem final : public LoginItem {
public:
    bool isEnabled() const override { return enabled; }
    QString unavailableReason() const override { return missingBecause; }
    bool requiresApproval() const override { return approvalPending; }
    bool registerItem() override
    {
        ++registerRequests;
        if (refuse)
            return false;
        enabled = true;
        return true;
    }
    bool unregisterItem() override
    {
        ++unregisterRequests;
        if (refuse)
            return false;
        enabled = false;
        return true;
    }

    bool enabled = false;
    bool refuse = false;
    QString missingBecause;
    bool approvalPending = false;
    int registerRequests = 0;
    int unregisterRequests = 0;
};
