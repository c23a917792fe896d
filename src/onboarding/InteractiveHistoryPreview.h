#pragma once

#include <QUuid>
#include <QWidget>

class CardFrame;
class FlickerValue;
class HistoryRowStates;
class Pasteboard;
class PillButton;
class QLineEdit;
class SampleBar;
class Scheduler;
class WrappingText;

// A working sample of the history: a pin bar with Hide/Show, and a row for a 240-point
// horizontal measurement whose copy pill, note field and note buttons all work. Its state is its
// own: it touches neither the history, nor the settings, nor the pins on screen, and starts
// afresh each time it is built.
class InteractiveHistoryPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *ValueText = "240pt";

    InteractiveHistoryPreview(Scheduler &scheduler, Pasteboard &pasteboard,
                              QWidget *parent = nullptr);

    QString sampleNote() const;
    void setSampleNote(const QString &note);
    bool pxCopied() const;
    bool pxFlicker() const;
    bool noteCopied() const;
    bool noteFlicker() const;
    bool pinsHidden() const { return m_pinsHidden; }

    void triggerPxCopy();
    void triggerNoteCopy();
    void togglePinsHidden();
    void clearNote();

    // Feedback levels jump to their flags instead of easing (for still pictures and tests).
    void setAnimated(bool animated);

    PillButton *copyPill() const { return m_copyPill; }
    PillButton *hideButton() const { return m_hideButton; }
    QLineEdit *noteField() const { return m_noteField; }
    PillButton *copyNoteButton() const { return m_copyNote; }
    PillButton *clearNoteButton() const { return m_clearNote; }
    SampleBar *sampleBar() const { return m_sampleBar; }
    CardFrame *notePill() const { return m_notePill; }

private:
    QWidget *makePinCard();
    QWidget *makeRowCard();
    QWidget *makeNotePill();
    void refresh();

    const QUuid m_id = QUuid::createUuid();
    HistoryRowStates *m_states = nullptr;
    bool m_pinsHidden = false;

    SampleBar *m_sampleBar = nullptr;
    PillButton *m_hideButton = nullptr;
    FlickerValue *m_value = nullptr;
    PillButton *m_copyPill = nullptr;
    CardFrame *m_notePill = nullptr;
    QLineEdit *m_noteField = nullptr;
    PillButton *m_copyNote = nullptr;
    PillButton *m_clearNote = nullptr;
};
