#pragma once

#include "panels/PillStyle.h"

#include <QAbstractButton>

// A plain button with no bezel of its own: only the pill it is given. The pill is the hit area.
class PillButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PillButton(const QString &text, const PillStyle &style, QWidget *parent = nullptr);

    PillStyle pillStyle() const { return m_style; }
    void setPillStyle(const PillStyle &style);
    // Changes text and look together, with one relayout.
    void setTextAndStyle(const QString &text, const PillStyle &style);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    PillStyle m_style;
};
