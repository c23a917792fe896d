/*
 * Reads the tray click point from Qt's log. watch installs a handler that swallows every debug
 * message of the tray category and keeps the last one that parses as two integers. take hands that
 * point out once. Messages of any other type or category go on to the handler that was in place
 * before.
 */
#include "TrayClickPoint.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <cstring>
#include <utility>

namespace TrayClickPoint {
namespace {
const char TrayCategory[] = "qt.qpa.tray";
QtMessageHandler previousHandler = nullptr;
std::optional<QPoint> lastPoint;

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg && context.category &&
        std::strcmp(context.category, TrayCategory) == 0) {
        // Logged right before the click is delivered, in the same call.
        if (const std::optional<QPoint> point = parse(message))
            lastPoint = point;
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

void watch()
{
    if (previousHandler)
        return;
    previousHandler = qInstallMessageHandler(handle);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.tray.debug=true"));
}

std::optional<QPoint> take()
{
    // Clearing here means a click that came without a logged point yields nothing, not the point
    // of an earlier click.
    return std::exchange(lastPoint, std::nullopt);
}

std::optional<QPoint> parse(const QString &message)
{
    // Two optionally negative integers separated by whitespace, with nothing else on the line,
    // e.g. " -12 840 " gives (-12, 840).
    static const QRegularExpression pair(QStringLiteral("^\\s*(-?\\d+)\\s+(-?\\d+)\\s*$"));
    const QRegularExpressionMatch match = pair.match(message);
    if (!match.hasMatch())
        return std::nullopt;
    return QPoint(match.captured(1).toInt(), match.captured(2).toInt());
}

} // namespace TrayClickPoint
