/*
 * Checks that SystemPasteboard writes to and reads from the application's QClipboard, so text that
 * another part of the program puts there is what text() returns next.
 */
#include "platform/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(SystemPasteboard, ReplacesTheClipboardsText)
{
    SystemPasteboard pasteboard;
    pasteboard.setText(QStringLiteral("240pt"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("240pt"));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("240pt"));

    QGuiApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("from elsewhere"));

    pasteboard.setText(QStringLiteral("Header height"));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("Header height"));
}
