#pragma once

#include <QString>

// The system clipboard, plain text only.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;
    // Replaces the whole contents.
    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;
};

class SystemPasteboard final : public Pasteboard {
public:
    void setText(const QString &text) override;
    QString text() const override;
};
