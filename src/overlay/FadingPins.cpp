/*
 * Keeps pins that are fading out. add paints a pin once into an offscreen image sized in device
 * pixels and starts its opacity tween toward 0, with a callback that requests a repaint of the
 * pin's area. paint first drops finished pins, then draws the rest at their own opacity times the
 * caller's.
 */
#include "overlay/FadingPins.h"

#include "overlay/PinsLayer.h"
#include "theme/Tween.h"

#include <QPainter>
#include <algorithm>

struct FadingPins::Fading {
    // The tween starts at full opacity and gets the owner and the step callback.
    Fading(QObject *owner, std::function<void()> onStep)
        : opacity(owner, 1.0, std::move(onStep))
    {}
    QImage picture;
    QRect bounds;
    Tween opacity;
};

FadingPins::FadingPins(QObject *owner, std::function<void(const QRect &)> repaint)
    : m_owner(owner)
    , m_repaint(std::move(repaint))
{}

FadingPins::~FadingPins() = default;

void FadingPins::add(const Pin &pin, const MeasureChip::Layout &layout, ChipButtonState state,
                     qreal devicePixelRatio, int durationMs)
{
    // The aligned rectangle rounds outward to whole points, so the image covers the pin's whole
    // painted area.
    const QRect area = PinsLayer::pinBounds(pin, layout).toAlignedRect();
    // The callback captures `this`, and it lives inside a Fading owned by m_pins, so it cannot
    // outlast this object.
    auto fading = std::make_unique<Fading>(m_owner, [this, area] { m_repaint(area); });
    fading->bounds = area;
    // The image is sized in device pixels: a 40 × 20 area at ratio 2 gives an 80 × 40 image.
    fading->picture = QImage((QSizeF(area.size()) * devicePixelRatio).toSize(),
                             QImage::Format_ARGB32_Premultiplied);
    fading->picture.setDevicePixelRatio(devicePixelRatio);
    fading->picture.fill(Qt::transparent);
    {
        QPainter painter(&fading->picture);
        // Shifts the pin's screen coordinates so that its area starts at the image origin.
        painter.translate(-area.topLeft());
        PinsLayer::paintPin(painter, pin, layout, state);
    }
    fading->opacity.animateTo(0, durationMs, Tween::easeOut());
    m_pins.push_back(std::move(fading));
    m_repaint(area);
}

int FadingPins::count() const
{
    // Pins already at zero but not yet erased are not counted.
    return int(std::count_if(m_pins.begin(), m_pins.end(),
                             [](const auto &pin) { return pin->opacity.value() > 0; }));
}

void FadingPins::paint(QPainter &painter, const QRegion &dirty, qreal opacity)
{
    // Finished ones go here, outside their animation's own callback.
    std::erase_if(m_pins, [](const auto &pin) {
        // A pin is erased only when its tween has stopped and its opacity has reached zero.
        return !pin->opacity.isRunning() && pin->opacity.value() <= 0;
    });
    for (const auto &pin : m_pins) {
        const qreal shown = pin->opacity.value() * opacity;
        if (shown <= 0 || !dirty.intersects(pin->bounds))
            continue;
        painter.save();
        // The fade is multiplied into whatever opacity the painter already has.
        painter.setOpacity(painter.opacity() * shown);
        painter.drawImage(QRectF(pin->bounds), pin->picture);
        painter.restore();
    }
}

void FadingPins::finishAnimations()
{
    // Pins whose tween stops at zero are erased by the next paint, not here.
    for (const auto &pin : m_pins)
        pin->opacity.finish();
}
