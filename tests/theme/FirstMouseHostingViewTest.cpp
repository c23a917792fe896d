/*
 * Checks that FirstMouseHostingView marks itself and the window it joins to show without
 * activating, lets the first click on its inactive window reach the hosted button, and sizes its
 * root view to fill it, deleting that view when it is replaced.
 */
#include "theme/FirstMouseHostingView.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(FirstMouseHostingView, HostingWindowShowsWithoutActivating)
{
    QWidget window;
    auto *host = new FirstMouseHostingView(new QWidget);
    host->setParent(&window);

    EXPECT_TRUE(host->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST(FirstMouseHostingView, FirstClickOnAnInactiveWindowActs)
{
    QWidget other;
    other.show();
    other.activateWindow();
    auto *button = new QPushButton("Start");
    FirstMouseHostingView host(button);
    host.resize(200, 100);
    host.show();
    QSignalSpy clicked(button, &QPushButton::clicked);
    // Showing and activating another window first leaves the host inactive, which the first-click
    // case needs.
    ASSERT_FALSE(host.isActiveWindow());

    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(clicked.count(), 1);
}

TEST(FirstMouseHostingView, RootViewFillsTheHostAndCanBeReplaced)
{
    FirstMouseHostingView host(new QWidget);
    QPointer<QWidget> first = host.rootView();
    host.resize(300, 200);
    host.show();
    EXPECT_EQ(first->geometry(), QRect(0, 0, 300, 200));

    host.setRootView(nullptr);

    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(host.rootView(), nullptr);
}
