#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The program's command line: what a desktop shortcut or a script asks of Linnaro. A request
// goes to the running instance over its single-instance socket; without one, the process that
// was asked becomes the running instance.
namespace CommandLine {

enum class Request {
    Launch, // no option: start, or show the running instance's history panel
    Toggle,
    Start,
    Stop,
    ShowHistory,
};

struct Parsed {
    Request request = Request::Launch;
    bool help = false;
    bool version = false;
    // One line for stderr when the arguments were not understood; empty otherwise.
    QString error;
};

// The exit status for arguments that were not understood.
constexpr int UsageError = 2;

// arguments[0] is the program's path.
Parsed parse(const QStringList &arguments);
QString helpText();
QString versionText();

// The word a request travels under on the single-instance socket.
QByteArray wireName(Request request);
std::optional<Request> fromWireName(const QByteArray &word);

} // namespace CommandLine
