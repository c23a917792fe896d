#include "app/QuitSignals.h"

#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

TEST(QuitSignals, TermAndIntBecomeOneQuitRequestOnTheEventLoop)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QuitSignals quitSignals;
        QSignalSpy quits(&quitSignals, &QuitSignals::quitRequested);
        ASSERT_EQ(std::raise(signal), 0); // would end the test process without the handler
        EXPECT_EQ(quits.count(), 0);      // not from inside the handler
        ASSERT_TRUE(quits.wait(5000));
        EXPECT_EQ(quits.count(), 1);
    }
}
