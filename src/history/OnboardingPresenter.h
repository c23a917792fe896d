#pragma once

// Opens the walkthrough panel at a page: 0 explains measuring, 2 records a custom shortcut.
class OnboardingPresenter {
public:
    virtual ~OnboardingPresenter() = default;
    virtual void show(int step) = 0;
};
