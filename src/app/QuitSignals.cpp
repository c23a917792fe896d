/*
 * Turns SIGTERM and SIGINT into a Qt signal through a self-pipe. The handler writes one byte into
 * one end of a local socket pair, a QSocketNotifier on the other end wakes the event loop, and
 * drain() empties the socket and emits quitRequested(). If the pair cannot be made, no handler is
 * installed and both signals keep their default effect.
 */
#include "QuitSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] is written by the handler, [1] read on the event loop. A handler may only do
// async-signal-safe work: one write() is.
int wakePipe[2] = {-1, -1};
constexpr int HandledSignals[] = {SIGTERM, SIGINT};

void onSignal(int)
{
    // write() may change errno, so the interrupted code gets its own value back.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, wakePipe) != 0)
        return;
    // Non-blocking, so the handler never stalls on a full buffer and drain's read loop ends once
    // the socket is empty.
    for (int fd : wakePipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    m_notifier = new QSocketNotifier(wakePipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::drain);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : HandledSignals)
        ::sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    // Handlers go back to the defaults before the descriptors close, so a late signal never writes
    // to a closed one.
    for (int signal : HandledSignals)
        std::signal(signal, SIG_DFL);
    delete m_notifier;
    for (int &fd : wakePipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void QuitSignals::drain()
{
    char bytes[16];
    // Several signals that arrive before the loop runs collapse into one quitRequested().
    while (::read(wakePipe[1], bytes, sizeof bytes) > 0) {
    }
    emit quitRequested();
}
