#pragma once

#include "overlay/MeasureChip.h"
#include "overlay/Pin.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QPainter;
class Tween;

// Pins on their way out (closed, or removed by the fade timer): each drawn from a picture of
// itself, its line and chip together, at an opacity falling with an ease-out.
class FadingPins {
public:
    // `repaint` is asked to repaint a fading pin's area at every frame.
    FadingPins(QObject *owner, std::function<void(const QRect &)> repaint);
    ~FadingPins();

    void add(const Pin &pin, const MeasureChip::Layout &layout, ChipButtonState state,
             qreal devicePixelRatio, int durationMs);
    // Pins still visible.
    int count() const;
    void paint(QPainter &painter, const QRegion &dirty, qreal opacity);
    void finishAnimations();

private:
    struct Fading;

    QObject *m_owner;
    std::function<void(const QRect &)> m_repaint;
    std::vector<std::unique_ptr<Fading>> m_pins;
};
