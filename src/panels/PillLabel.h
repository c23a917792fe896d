#pragma once

#include "panels/PillStyle.h"

#include <QWidget>

// A pill that only shows something (a key cap, a counter); presses go through to what lies
// beneath, so the panel can be dragged by it.
class PillLabel : public QWidget {
    Q_OBJECT
public:
    PillLabel(const QString &text, const PillStyle &style, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    PillStyle pillStyle() const { return m_style; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    PillStyle m_style;
};
