#include "platform/ScreenshotPortal.h"

#include "platform/PortalRequest.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString ScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
// A file the portal wrote for this request is this fresh at most.
constexpr qint64 FreshSeconds = 60;

// Only a regular file of this user's, written moments ago, counts as the portal's answer to this
// request: anything else it might name is left where it is.
bool madeForThisRequest(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::getuid())
        return false;
    const qint64 age = QDateTime::currentSecsSinceEpoch() - qint64(info.st_mtime);
    return age >= -FreshSeconds && age <= FreshSeconds;
}

} // namespace

bool ScreenshotPortal::isOffered(QDBusConnection bus)
{
    return PortalRequest::portalRuns(bus);
}

QImage ScreenshotPortal::captureDesktop(QDBusConnection bus, int waitMs)
{
    if (!PortalRequest::portalRuns(bus))
        return {};
    const QString token = PortalRequest::newToken();
    const QVariantMap options{
        {QStringLiteral("handle_token"), token},
        {QStringLiteral("modal"), false},
        {QStringLiteral("interactive"), false},
    };
    const std::optional<PortalRequest::Answer> answer =
        PortalRequest::call(bus, ScreenshotInterface, QStringLiteral("Screenshot"),
                            {QString(), options}, token, waitMs);
    if (!answer || answer->code != PortalRequest::Success)
        return {};
    const QUrl url(answer->results.value(QStringLiteral("uri")).toString());
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    if (!madeForThisRequest(path))
        return {};
    QImage picture(path);
    QFile::remove(path);
    return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}
