#pragma once

// What the screen model needs of the history panel after a kept measurement.
class HistoryPanelPresenter {
public:
    virtual ~HistoryPanelPresenter() = default;
    // The user closed the panel; it is then not brought back by new measurements.
    virtual bool dismissedByUser() const = 0;
    virtual void show() = 0;
};
