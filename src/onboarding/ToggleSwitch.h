#pragma once

#include <QAbstractButton>
#include <QColor>

class QVariantAnimation;

// A switch-style toggle with no label: a capsule track filled with the tint when on, and a round
// knob that slides across.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(const QColor &tint, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void animateKnob(bool on);

    QColor m_tint;
    qreal m_position = 0; // 0 off ... 1 on
    QVariantAnimation *m_animation = nullptr;
};
