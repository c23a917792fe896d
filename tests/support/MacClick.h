#pragma once

#include "MacProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWindow>

// Puts the program in the background, then clicks once at a global point of the window, as the
// hardware would. Returns an empty string once the click reached the window, else what failed.
// Only on macOS.
inline QString clickWhileInactive(QWindow &window, QPointF global, int deadlineMs)
{
    class ReleaseCounter : public QObject {
    public:
        int releases = 0;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonRelease)
                ++releases;
            return QObject::eventFilter(watched, event);
        }
    };
    if (!MacProbe::mayPostEvents())
        return QStringLiteral("this process may not post events: allow the program running the "
                              "tests under Privacy & Security → Accessibility");
    MacProbe::deactivateApplication();
    if (!QTest::qWaitFor([] { return !MacProbe::applicationIsActive(); }, deadlineMs))
        return QStringLiteral("the program stayed active");
    ReleaseCounter counter;
    window.installEventFilter(&counter);
    MacProbe::postClick(global);
    const bool arrived = QTest::qWaitFor([&counter] { return counter.releases > 0; }, deadlineMs);
    window.removeEventFilter(&counter);
    if (!arrived)
        return QStringLiteral("the click never reached the window");
    // Activation comes before the click is delivered; let any notification of it through.
    QCoreApplication::processEvents();
    return {};
}
