/*
 * An in-memory pasteboard for tests that keeps the last text set and counts every write.
 */
#pragma once

#include "platform/Pasteboard.h"

class FakePasteboard final : public Pasteboard {
public:
    void setText(const QString &text) override
    {
        contents = text;
        ++writes;
    }
    QString text() const override { return contents; }

    QString contents;
    int writes = 0;
};
