#pragma once

#include "onboarding/TryMeasureLogic.h"

#include <QWidget>
#include <functional>

// The practice pad's stage: a dashed box with a 240 x 48 card in the middle, and while a drag is
// accepted the cyan line and its value chip. The whole box takes the mouse; presses are turned
// into the pad's drag changes once they have moved 2 points.
class TryMeasureStage : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 152;
    static constexpr QSizeF CardSize{240, 48};

    // state is the pad's; chordHeld asks whether the hold key is held right now.
    TryMeasureStage(TryMeasure::State &state, std::function<bool()> chordHeld,
                    QWidget *parent = nullptr);

    // The card's frame and the chip's frame for a segment, in stage coordinates.
    QRectF cardRect() const;
    static QRectF chipRect(const TryMeasure::Segment &segment);
    static QString chipText(const TryMeasure::Segment &segment);

    QSize sizeHint() const override;

signals:
    // The pad's state changed through the mouse.
    void stateChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void drawBackdrop(QPainter &painter) const;
    void drawCard(QPainter &painter) const;
    void drawLine(QPainter &painter, const TryMeasure::Segment &segment) const;
    void drawChip(QPainter &painter, const TryMeasure::Segment &segment) const;
    void endGesture();

    TryMeasure::State &m_state;
    std::function<bool()> m_chordHeld;
    std::optional<QPointF> m_pressAt;
    bool m_recognised = false;
};
