#pragma once

#include <QWidget>
#include <optional>

class ClearAllButton;
class EyeButton;
class HistoryStore;
class IconButton;
class OnboardingPresenter;
class OverlayController;
class Scheduler;
class Settings;
class SettingsMenu;
class StartStopButton;

// The history card's header bar: ruler, "Linnaro" and the count badge on the left; Start/Stop,
// filter, eye, gear, clear-all and close on the right. Presses on the bar outside its buttons are
// left to the panel, which moves by them.
class HistoryHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 48;

    HistoryHeader(HistoryStore &store, Settings &settings, OverlayController &overlay,
                  Scheduler &scheduler, OnboardingPresenter *onboarding, QWidget *parent = nullptr);

    // "%lld": the number of saved measurements; while a filter is on, the matches of all
    // ("3/15"); shorter where that does not fit before the controls (see CountBadge).
    QString countText() const;
    // The number of matches while a filter is on; none shows the plain count.
    void setMatchCount(std::optional<qsizetype> matches);
    // While the filter line is open the magnifier steps aside, leaving its room to the badge's
    // matches.
    void setFilterOpen(bool open);
    // The ruler symbol, the title's text and the badge's capsule, as painted.
    QRectF rulerRect() const;
    QRectF titleRect() const;
    QRectF badgeRect() const;

    StartStopButton *startStopButton() const { return m_startStop; }
    IconButton *filterButton() const { return m_filter; }
    EyeButton *eyeButton() const { return m_eye; }
    SettingsMenu *settingsMenu() const { return m_settingsMenu; }
    ClearAllButton *clearAllButton() const { return m_clearAll; }
    IconButton *closeButton() const { return m_close; }

    QSize sizeHint() const override;

signals:
    void closeRequested();
    // The magnifier: the way into the filter for whoever has not typed into the panel yet.
    void filterRequested();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();
    void relayoutIfCountChanged();
    // Room for the badge between the title and the leftmost control.
    qreal badgeRoom() const;

    HistoryStore &m_store;
    StartStopButton *m_startStop;
    IconButton *m_filter;
    EyeButton *m_eye;
    SettingsMenu *m_settingsMenu;
    ClearAllButton *m_clearAll;
    IconButton *m_close;
    QString m_shownCount;
    std::optional<qsizetype> m_matches;
    bool m_filterOpen = false;
};
