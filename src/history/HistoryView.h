#pragma once

#include "history/HistoryDays.h"
#include "theme/GlassBackground.h"

class EmptyHistoryView;
class HistoryFilterField;
class HistoryHeader;
class HistoryListModel;
class HistoryListView;
class HistoryRowStates;
class HistoryStore;
class CustomScaleEditor;
class OnboardingPresenter;
class OverlayController;
class Pasteboard;
class QLabel;
class QStackedWidget;
class SaveProblemNotice;
class Scheduler;
class Settings;

// The whole content of the history panel: a dark glass card (400 x 440 inside a 28-point
// transparent margin) with the header, a divider, and either the empty state explaining how to
// measure with the current settings or the day-grouped list of measurements.
class HistoryView : public GlassBackground {
    Q_OBJECT
public:
    static constexpr int CardWidth = 400;
    static constexpr int CardHeight = 440;
    static constexpr int Margin = 28;
    static constexpr qreal CornerRadius = 24;
    static constexpr qreal Glow = 0.3;

    HistoryView(HistoryStore &store, Settings &settings, OverlayController &overlay,
                Scheduler &scheduler, Pasteboard &pasteboard, OnboardingPresenter *onboarding,
                HistoryCalendar calendar = {}, QWidget *parent = nullptr);
    ~HistoryView() override;

    // 456 x 496: the card and its margin.
    static QSize panelSize();

    void setOnboardingPresenter(OnboardingPresenter *onboarding);
    void setCustomScaleEditor(CustomScaleEditor *editor);

    HistoryHeader *header() const { return m_header; }
    HistoryListView *listView() const { return m_list; }
    HistoryListModel *model() const { return m_model; }
    HistoryRowStates *rowStates() const { return m_states; }
    EmptyHistoryView *emptyView() const { return m_empty; }
    // The line under the header telling that measurements can't be saved.
    SaveProblemNotice *saveProblemNotice() const { return m_saveProblem; }
    // Whether the empty state is what the card shows.
    bool showsEmptyState() const;
    // The filter line under the header (hidden until the user types into the panel or presses
    // Ctrl+F) and the quiet line shown when nothing matches.
    HistoryFilterField *filterField() const { return m_filterField; }
    bool showsNoMatches() const;
    // The history is still being read: a quiet "Loading…" line stands in for the rows.
    bool showsLoading() const;
    // Opens the filter line with text in it (the key that opened it) and gives it the keyboard.
    void openFilter(const QString &text = {});
    // Empties the filter line and hides it; the list shows everything again.
    void closeFilter();
    // The measurements the list shows now as tab-separated lines, for Copy All.
    QString shownRowsAsText() const;

    QSize sizeHint() const override;

signals:
    // The header's close button.
    void closeRequested();
    // The gear menu's "Copy All" and "Export History…".
    void copyAllRequested();
    void exportRequested();
    // A note is being typed: the panel must take the keyboard (or may give it back).
    void noteEditingChanged(bool editing);
    // The panel should take key presses (a note or the filter is typed in, or the card was
    // clicked so typing filters), or may give the keyboard back.
    void keyboardWanted(bool wanted);
    // The card's shape moved or changed size (the window's mask without a compositor).
    void cardShapeChanged(const QRegion &shape);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshContent();
    void refreshCount();
    void takeKeyboard();
    void updateKeyboardWanted();

    HistoryStore &m_store;
    HistoryRowStates *m_states;
    HistoryListModel *m_model;
    HistoryHeader *m_header;
    HistoryFilterField *m_filterField;
    SaveProblemNotice *m_saveProblem;
    QStackedWidget *m_content;
    EmptyHistoryView *m_empty;
    QLabel *m_noMatches;
    QLabel *m_loading;
    HistoryListView *m_list;
    bool m_noteEditing = false;
    // The card was clicked: keys typed now go to the panel, until it loses the keyboard.
    bool m_clickedInto = false;
    bool m_keyboardWanted = false;
};
