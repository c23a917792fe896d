#pragma once

#include <QColor>
#include <QWidget>

class BackGlow;

// A small filled circle with an optional glow of its own colour around it.
class StatusDot : public QWidget {
    Q_OBJECT
public:
    StatusDot(qreal diameter, qreal glowRadius, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    // glow: the glow's colour; clear for none.
    void setColours(const QColor &fill, const QColor &glow);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_diameter;
    QColor m_colour = Qt::white;
    BackGlow *m_glow = nullptr;
};
