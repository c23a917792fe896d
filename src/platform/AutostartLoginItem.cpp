/*
 * Turns starting at login on and off by writing or removing a desktop entry in the user's
 * autostart directory. It reports the item on only when that entry exists, is an application, is
 * neither hidden nor disabled, and starts this program. registerItem writes the Exec value with
 * two escaping layers; isEnabled undoes them through unescapeValue and execProgram, and
 * isSameProgram compares the result with the path given at construction.
 */
#include "platform/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {

constexpr auto EntryFileName = "linnaro.desktop";
constexpr auto EntryGroup = "[Desktop Entry]";

// Exec quoting: one double-quoted argument with ", `, $ and \ escaped, % written as %% (field
// codes); then the general escaping of a desktop-entry string value, which doubles each \ again.
QString quotedExecArgument(const QString &argument)
{
    // First layer: the path becomes one double-quoted Exec argument, so /opt/a$b becomes
    // "/opt/a\$b".
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'%')
            quoted += QStringLiteral("%%");
        else if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\') + c;
        else
            quoted += c;
    }
    quoted += QLatin1Char('"');

    // Second layer: the escaping every string value in the file gets, so each backslash from the
    // first layer doubles, turning "/opt/a\$b" into "/opt/a\\$b", and control characters become
    // escape letters.
    QString value;
    for (const QChar c : quoted) {
        if (c == u'\\')
            value += QStringLiteral("\\\\");
        else if (c == u'\n')
            value += QStringLiteral("\\n");
        else if (c == u'\t')
            value += QStringLiteral("\\t");
        else if (c == u'\r')
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

// The reverse of the general string escaping (\s \n \t \r \\).
QString unescapeValue(const QString &value)
{
    QString result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A lone backslash at the very end is kept as it is.
        if (value.at(i) != u'\\' || i + 1 == value.size()) {
            result += value.at(i);
            continue;
        }
        // Any other escaped character stands for itself, so a doubled backslash yields a single
        // one.
        const QChar next = value.at(++i);
        if (next == u's')
            result += QLatin1Char(' ');
        else if (next == u'n')
            result += QLatin1Char('\n');
        else if (next == u't')
            result += QLatin1Char('\t');
        else if (next == u'r')
            result += QLatin1Char('\r');
        else
            result += next;
    }
    return result;
}

// The program an Exec line starts: its first argument, unquoted, with %% read as %.
QString execProgram(const QString &exec)
{
    const QString line = unescapeValue(exec).trimmed();
    QString program;
    // A quoted first argument runs to the next unescaped quote, and each backslash takes the
    // character after it literally; an unquoted argument ends at the first space.
    if (line.startsWith(u'"')) {
        for (qsizetype i = 1; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c == u'"')
                break;
            if (c == u'\\' && i + 1 < line.size())
                program += line.at(++i);
            else
                program += c;
        }
    } else {
        program = line.section(QLatin1Char(' '), 0, 0);
    }
    // %% is read as % only after unquoting, undoing the layers in the reverse of the order
    // registerItem applied them.
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

bool isSameProgram(const QString &a, const QString &b)
{
    // Empty paths never match, so an entry without an Exec line does not count as this program's.
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Paths that are equal after cleaning match without touching the disk; otherwise both are
    // resolved through symlinks, and a path that cannot be resolved gives an empty string and no
    // match.
    if (QDir::cleanPath(a) == QDir::cleanPath(b))
        return true;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

AutostartLoginItem::AutostartLoginItem(QString programPath, QString autostartDir)
    : m_programPath(std::move(programPath))
    , m_autostartDir(std::move(autostartDir))
{
    if (m_autostartDir.isEmpty()) {
        // With no directory given, the autostart folder under the user's generic config location
        // is used, for example ~/.config/autostart.
        m_autostartDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/autostart");
    }
}

QString AutostartLoginItem::entryPath() const
{
    return m_autostartDir + QLatin1Char('/') + QLatin1String(EntryFileName);
}

bool AutostartLoginItem::isEnabled() const
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;

    bool inEntryGroup = false;
    bool sawEntryGroup = false;
    QString type;
    QString exec;
    bool hidden = false;
    bool disabled = false;
    // The whole file is read and split on newlines; blank lines, comments and keys outside the
    // entry group are skipped, and a later duplicate of a key overrides an earlier one.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Only the exact entry-group header opens the group; any other header closes it until
            // that header appears again.
            inEntryGroup = line == QLatin1String(EntryGroup);
            sawEntryGroup = sawEntryGroup || inEntryGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inEntryGroup || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Type"))
            type = value;
        else if (key == QLatin1String("Exec"))
            exec = value;
        else if (key == QLatin1String("Hidden"))
            hidden = value == QLatin1String("true");
        else if (key == QLatin1String("X-GNOME-Autostart-enabled"))
            disabled = value == QLatin1String("false");
    }
    // Hidden=true, or the autostart-enabled key set to false, means the entry does not count, even
    // when it points at this program.
    return sawEntryGroup && type == QLatin1String("Application") && !hidden && !disabled &&
           isSameProgram(execProgram(exec), m_programPath);
}

bool AutostartLoginItem::registerItem()
{
    // mkpath also succeeds when the directory already exists; an empty program path is refused
    // before anything is written.
    if (m_programPath.isEmpty() || !QDir().mkpath(m_autostartDir))
        return false;

    const QString contents = QLatin1String(EntryGroup) + QLatin1Char('\n') +
                             QStringLiteral("Type=Application\n"
                                            "Name=Linnaro\n"
                                            "Comment=On-screen ruler\n") +
                             QStringLiteral("Exec=") + quotedExecArgument(m_programPath) +
                             QStringLiteral("\nTerminal=false\n"
                                            "X-GNOME-Autostart-enabled=true\n");
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed or
    // short write leaves any earlier entry untouched.
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray bytes = contents.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool AutostartLoginItem::unregisterItem()
{
    const QString path = entryPath();
    const QFileInfo info(path);
    // A missing entry counts as already removed; a dangling symlink fails exists() but is still
    // checked for and removed.
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(path);
}
