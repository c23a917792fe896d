#include "platform/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

void SystemPasteboard::setText(const QString &text)
{
    // Only the clipboard proper: the X11 primary selection follows what the user selects.
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QString SystemPasteboard::text() const
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}
