// The command line a desktop shortcut or a script uses: each option, its wire word, and the
// one-line errors that end with the usage exit status.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using CommandLine::Request;

namespace {

// Prepends a program path as argv[0], so each case lists only the options that follow it.
CommandLine::Parsed parse(QStringList arguments)
{
    arguments.prepend(QStringLiteral("/usr/bin/linnaro"));
    return CommandLine::parse(arguments);
}

struct RequestCase {
    QStringList arguments;
    Request request;
};

TEST(CommandLineTest, EachRequestOption)
{
    // The single-dash spelling and a repeated identical request are both expected to parse without
    // error.
    const RequestCase cases[] = {
        {{}, Request::Launch},
        {{"--toggle"}, Request::Toggle},
        {{"--start"}, Request::Start},
        {{"--stop"}, Request::Stop},
        {{"--show-history"}, Request::ShowHistory},
        {{"-toggle"}, Request::Toggle},
        // What an old macOS launcher adds is no request.
        {{"-psn_0_12345"}, Request::Launch},
        {{"--toggle", "--toggle"}, Request::Toggle},
    };
    for (const RequestCase &c : cases) {
        const CommandLine::Parsed parsed = parse(c.arguments);
        EXPECT_EQ(parsed.request, c.request) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
        // No request option may set help or version as a side effect.
        EXPECT_FALSE(parsed.help || parsed.version);
    }
}

TEST(CommandLineTest, HelpAndVersion)
{
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"-h"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
    EXPECT_TRUE(parse({"-v"}).version);
    EXPECT_TRUE(CommandLine::versionText().startsWith(QStringLiteral("linnaro ")));
    for (const char *option : {"--toggle", "--start", "--stop", "--show-history", "--version"})
        EXPECT_TRUE(CommandLine::helpText().contains(QLatin1String(option))) << option;
}

struct ErrorCase {
    QStringList arguments;
    QString error;
};

TEST(CommandLineTest, NotUnderstoodIsOneLine)
{
    const ErrorCase cases[] = {
        {{"--bogus"}, "linnaro: unknown option '--bogus' (see linnaro --help)"},
        {{"-x"}, "linnaro: unknown option '-x' (see linnaro --help)"},
        {{"--toggle", "--frobnicate"},
         "linnaro: unknown option '--frobnicate' (see linnaro --help)"},
        {{"toggle"}, "linnaro: unexpected argument 'toggle' (see linnaro --help)"},
        {{"--start", "--stop"},
         "linnaro: choose one of --toggle, --start, --stop, --show-history (see linnaro --help)"},
    };
    for (const ErrorCase &c : cases) {
        const CommandLine::Parsed parsed = parse(c.arguments);
        EXPECT_EQ(parsed.error, c.error) << c.arguments.join(' ').toStdString();
        EXPECT_FALSE(parsed.error.contains(u'\n'));
        // An error leaves the request at Launch, so callers must check error before acting on
        // request.
        EXPECT_EQ(parsed.request, Request::Launch);
    }
    // The usage exit status is pinned to 2.
    EXPECT_EQ(CommandLine::UsageError, 2);
}

TEST(CommandLineTest, WireWordsRoundTrip)
{
    // Each request's wire word parses back to the same request.
    for (Request request :
         {Request::Launch, Request::Toggle, Request::Start, Request::Stop, Request::ShowHistory})
        EXPECT_EQ(CommandLine::fromWireName(CommandLine::wireName(request)), request);
    // What an older start sends to show the panel.
    EXPECT_EQ(CommandLine::fromWireName("reopen"), Request::Launch);
    // Unknown or empty words give nullopt rather than a fallback request.
    EXPECT_EQ(CommandLine::fromWireName("quit"), std::nullopt);
    EXPECT_EQ(CommandLine::fromWireName(""), std::nullopt);
}

} // namespace
