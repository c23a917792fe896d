#pragma once

#include "theme/IconButton.h"

class Pasteboard;
class Scheduler;

// An icon button that puts its text on the pasteboard and confirms with a cyan check mark for
// 1.2 seconds. Every click schedules its own reset and none cancels another, so after two quick
// clicks the check goes away 1.2 seconds after the first one.
class CopyButton : public IconButton {
    Q_OBJECT
public:
    static constexpr int kCopiedMs = 1200;

    CopyButton(Pasteboard &pasteboard, Scheduler &scheduler, const QString &copyText = {},
               QWidget *parent = nullptr);

    QString copyText() const { return m_copyText; }
    void setCopyText(const QString &text) { m_copyText = text; }
    bool isCopied() const { return m_copied; }

    // What a click does: replace the pasteboard's contents with the text and show the check.
    void copy();

    static QString symbolFor(bool copied);
    static QColor tintFor(bool copied);

signals:
    void copiedChanged(bool copied);

private:
    void setCopied(bool copied);

    Pasteboard &m_pasteboard;
    Scheduler &m_scheduler;
    QString m_copyText;
    bool m_copied = false;
};
