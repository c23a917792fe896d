/*
 * Copies its text to the pasteboard on each click, announces it, and shows the copied icon and
 * tint until a scheduled reset. setCopied is the only place where the state, the look and the
 * copiedChanged signal change, and they always change together.
 */
#include "theme/CopyButton.h"

#include "platform/Pasteboard.h"
#include "platform/Scheduler.h"
#include "theme/Announcer.h"
#include "theme/Theme.h"

namespace {

const QString kCopySymbol = QStringLiteral("doc.on.doc");
const QString kCopiedSymbol = QStringLiteral("checkmark");

} // namespace

CopyButton::CopyButton(Pasteboard &pasteboard, Scheduler &scheduler, const QString &copyText,
                       QWidget *parent)
    : IconButton(symbolFor(false), tintFor(false), parent)
    , m_pasteboard(pasteboard)
    , m_scheduler(scheduler)
    , m_copyText(copyText)
{
    connect(this, &QAbstractButton::clicked, this, &CopyButton::copy);
}

void CopyButton::copy()
{
    m_pasteboard.setText(m_copyText);
    setCopied(true);
    Announcer::announce(this, tr("Copied %1").arg(m_copyText));
    // The step is tied to this button: once the button is gone it does nothing.
    m_scheduler.runAfter(kCopiedMs, this, [this] { setCopied(false); });
}

QString CopyButton::symbolFor(bool copied)
{
    return copied ? kCopiedSymbol : kCopySymbol;
}

QColor CopyButton::tintFor(bool copied)
{
    return copied ? Theme::cyan() : QColor(Qt::white);
}

void CopyButton::setCopied(bool copied)
{
    // A click while already copied changes nothing and emits nothing; the extra reset it schedules
    // later finds the state already false.
    if (copied == m_copied)
        return;
    m_copied = copied;
    setSymbol(symbolFor(copied));
    setTint(tintFor(copied));
    emit copiedChanged(copied);
}
