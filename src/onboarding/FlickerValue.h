#pragma once

#include <QPainterPath>
#include <QWidget>

class BackGlow;

// The sample value "240" with its unit "pt", set on one baseline. While it flickers after a copy
// it turns cyan, dims to 0.55 and glows; `level` (0...1) is how far it has eased into that look.
class FlickerValue : public QWidget {
    Q_OBJECT
public:
    FlickerValue(const QString &value, const QString &unit, QWidget *parent = nullptr);

    qreal level() const { return m_level; }
    void setLevel(qreal level);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The two texts as outlines, for the glow: value then unit on one baseline.
    QPainterPath textShape() const;
    qreal baseline() const;

    QString m_value;
    QString m_unit;
    qreal m_level = 0;
    BackGlow *m_glow = nullptr;
};
