/*
 * Turns the collected parts into the verdict and the printed text: one line per part, then a
 * result line that names the missing parts.
 */
#include "SelfTestReport.h"

#include <algorithm>

namespace {
QString stateWord(SelfTestReport::State state)
{
    switch (state) {
    case SelfTestReport::State::Made:
        return QStringLiteral("made");
    case SelfTestReport::State::Missing:
        return QStringLiteral("missing");
    case SelfTestReport::State::NotOffered:
        return QStringLiteral("not offered by this desktop");
    }
    return {};
}
} // namespace

// Passes only with at least one made part and no missing one. Not offered parts count as neither,
// so a report made only of them fails.
bool SelfTestReport::passed() const
{
    const auto is = [](State state) {
        return [state](const Part &part) { return part.state == state; };
    };
    return std::any_of(m_parts.begin(), m_parts.end(), is(State::Made)) &&
           std::none_of(m_parts.begin(), m_parts.end(), is(State::Missing));
}

QString SelfTestReport::text() const
{
    QStringList lines{QStringLiteral("Linnaro self-test on %1").arg(m_platform)};
    QStringList missing;
    for (const Part &part : m_parts) {
        QString line = part.name + QStringLiteral(": ") + stateWord(part.state);
        if (!part.facts.isEmpty())
            line += QStringLiteral(" (") + part.facts.join(QStringLiteral(", ")) + u')';
        lines.append(line);
        if (part.state == State::Missing)
            missing.append(part.name);
    }
    // A failure with no missing parts means nothing was made at all, so it gets its own wording.
    if (passed())
        lines.append(QStringLiteral("result: pass"));
    else if (missing.isEmpty())
        lines.append(QStringLiteral("result: fail (nothing was made)"));
    else
        lines.append(QStringLiteral("result: fail (missing: %1)").arg(missing.join(", ")));
    // Lines are joined with newlines and the text ends with one as well.
    return lines.join(u'\n') + u'\n';
}
