#pragma once

#include "platform/InputWatch.h"

// An input watch the test drives: input happens when the test says so.
class FakeInputWatch final : public InputWatch {
public:
    explicit FakeInputWatch(bool watching = true)
        : m_watching(watching)
    {}

    bool isWatching() const override { return m_watching; }
    void setWatching(bool watching) { m_watching = watching; }
    void input() { emit inputHappened(); }

private:
    bool m_watching;
};
