/*
 * Turns the program's arguments into a single Parsed result and translates requests to and from
 * the words sent over the single-instance socket. parse registers help, version and one option per
 * entry of RequestOptions, drops launcher-added process serial numbers, and reports the first
 * unknown option or stray argument as one error line. helpText, wireName and fromWireName all walk
 * the same table, so a new entry there adds an option, a help line and a socket word together.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <array>

namespace CommandLine {
namespace {

// One row per request option; its name serves both as the option text and as the socket word.
struct RequestOption {
    Request request;
    const char *name;
    const char *description;
};

// The request options, in the order --help lists them; the option name is also the wire name.
constexpr std::array RequestOptions{
    RequestOption{Request::Toggle, "toggle",
                  "Start measuring, or stop (in One measurement mode: arm or disarm)."},
    RequestOption{Request::Start, "start", "Start measuring."},
    RequestOption{Request::Stop, "stop", "Stop measuring."},
    RequestOption{Request::ShowHistory, "show-history", "Show the history panel."},
};
// Launch has no option of its own, so it travels under this separate word: wireName falls back to
// it and fromWireName checks it first.
constexpr auto LaunchWireName = "reopen";

QString firstUnknown(const QCommandLineParser &parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    return unknown.isEmpty() ? QString() : unknown.first();
}

} // namespace

Parsed parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // A single dash followed by a word, such as -toggle, is read as a long option rather than as a
    // run of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    parser.addOption(help);
    parser.addOption(version);
    for (const RequestOption &option : RequestOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.name)));

    // Old macOS launchers add a process serial number; it is nobody's request.
    QStringList kept;
    for (const QString &argument : arguments) {
        if (!argument.startsWith(QLatin1String("-psn_")))
            kept.append(argument);
    }

    Parsed result;
    if (!parser.parse(kept)) {
        const QString unknown = firstUnknown(parser);
        // A one-letter unknown name gets one dash, a longer name two: "x" is reported as '-x' and
        // "foo" as '--foo'.
        result.error = unknown.isEmpty() ? parser.errorText()
                                         : QStringLiteral("unknown option '%1%2'")
                                               .arg(unknown.size() == 1 ? QStringLiteral("-")
                                                                        : QStringLiteral("--"),
                                                    unknown);
    } else if (!parser.positionalArguments().isEmpty()) {
        result.error =
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
    }
    // Both kinds of error get the same prefix and hint, and help, version and the request are not
    // read once an error is found.
    if (!result.error.isEmpty()) {
        result.error = QStringLiteral("linnaro: %1 (see linnaro --help)").arg(result.error);
        return result;
    }

    result.help = parser.isSet(help);
    result.version = parser.isSet(version);
    // Each set option overwrites the request; the count catches a second one, e.g. --start --stop
    // gives two.
    int requests = 0;
    for (const RequestOption &option : RequestOptions) {
        if (parser.isSet(QString::fromLatin1(option.name))) {
            result.request = option.request;
            ++requests;
        }
    }
    if (requests > 1) {
        // Clearing the result drops help and version too, so the caller sees only the error and
        // exits with a usage status.
        result = {};
        result.error = QStringLiteral("linnaro: choose one of --toggle, --start, --stop, "
                                      "--show-history (see linnaro --help)");
    }
    return result;
}

QString helpText()
{
    QString text = QStringLiteral("Usage: linnaro [option]\n"
                                  "An on-screen ruler that lives in the tray.\n\n"
                                  "Sent to the running Linnaro (--toggle and --start start it "
                                  "when it is not running):\n");
    for (const RequestOption &option : RequestOptions) {
        // A field width of -16 left-aligns the name in 16 characters: "start" is followed by 11
        // spaces, so the descriptions line up.
        text += QStringLiteral("  --%1%2\n")
                    .arg(QString::fromLatin1(option.name), -16)
                    .arg(QString::fromLatin1(option.description));
    }
    text += QStringLiteral("\n  -h, --help        Show this help.\n"
                           "  -v, --version     Show the version.\n\n"
                           "Bind \"linnaro --toggle\" to a key in your desktop's keyboard "
                           "settings to measure over any window.\n");
    return text;
}

QString versionText()
{
    return QStringLiteral("linnaro %1\n").arg(QStringLiteral(LINNARO_VERSION));
}

QByteArray wireName(Request request)
{
    for (const RequestOption &option : RequestOptions) {
        if (option.request == request)
            return option.name;
    }
    return LaunchWireName;
}

// An unrecognised word yields nullopt, and the receiver then performs nothing.
std::optional<Request> fromWireName(const QByteArray &word)
{
    if (word == LaunchWireName)
        return Request::Launch;
    for (const RequestOption &option : RequestOptions) {
        if (word == option.name)
            return option.request;
    }
    return std::nullopt;
}

} // namespace CommandLine
