#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a self-test run of the program made, as it prints it: a heading naming the Qt platform,
// one line per part ("overlay 1: made (1440x900 at 0,0, NSPanel, level 19)"), and a verdict.
class SelfTestReport {
public:
    enum class State {
        Made,
        Missing,
        // The desktop offers no place for it (a tray on a desktop without one).
        NotOffered,
    };
    struct Part {
        QString name;
        State state = State::Missing;
        QStringList facts;
    };

    explicit SelfTestReport(QString platform = {})
        : m_platform(std::move(platform))
    {}

    void add(Part part) { m_parts.append(std::move(part)); }
    const QList<Part> &parts() const { return m_parts; }
    // Something was made and nothing is missing.
    bool passed() const;
    QString text() const;

private:
    QString m_platform;
    QList<Part> m_parts;
};
