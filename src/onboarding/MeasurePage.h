#pragma once

#include <QWidget>

class Desktop;
class QHBoxLayout;
class Settings;
class TryMeasurePad;
class WrappingText;

// The first page: hold the hold key and drag to measure, with a practice area. The key row, the
// sentence and the practice area follow the hold key setting live.
class MeasurePage : public QWidget {
    Q_OBJECT
public:
    MeasurePage(Settings &settings, Desktop &desktop, QWidget *parent = nullptr);

    // The body sentence in the program's own (macOS) wording.
    static QString bodyText(const QString &holdKeyLabel);

    // What the key row reads, in order ("Hold", "Ctrl", "+", "Shift", "and drag anywhere").
    QStringList keyRowTexts() const;
    WrappingText *body() const { return m_body; }
    // Why the hold keys do nothing over other programs' windows; null where they work.
    WrappingText *sessionNote() const { return m_sessionNote; }
    TryMeasurePad *pad() const { return m_pad; }

private:
    void showHoldKey();

    Settings &m_settings;
    QHBoxLayout *m_keyRow = nullptr;
    WrappingText *m_body = nullptr;
    WrappingText *m_sessionNote = nullptr;
    TryMeasurePad *m_pad = nullptr;
};
