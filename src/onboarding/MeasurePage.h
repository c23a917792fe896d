#pragma once

#include <QWidget>

class Desktop;
class InputWatch;
class QHBoxLayout;
class Scheduler;
class Settings;
class TryMeasurePad;
class WrappingText;

// The first page: hold the hold key and drag to measure, with a practice area. The key row, the
// sentence and the practice area follow the hold key setting live.
class MeasurePage : public QWidget {
    Q_OBJECT
public:
    MeasurePage(Settings &settings, Desktop &desktop, InputWatch &inputWatch, Scheduler &scheduler,
                QWidget *parent = nullptr);

    // The body sentence in the program's own (macOS) wording.
    static QString bodyText(const QString &holdKeyLabel);

    // What the key row reads, in order ("Hold", "Ctrl", "+", "Shift", "and drag anywhere").
    QStringList keyRowTexts() const;
    // Where the hold keys are seen only over the program's own windows (a Wayland session) the
    // body says so instead, in the same place, and points to Start and the shortcut.
    WrappingText *body() const { return m_body; }
    TryMeasurePad *pad() const { return m_pad; }

private:
    void showHoldKey();

    Settings &m_settings;
    QHBoxLayout *m_keyRow = nullptr;
    WrappingText *m_body = nullptr;
    bool m_holdKeysSeenEverywhere = true;
    TryMeasurePad *m_pad = nullptr;
};
