#pragma once

#include "overlay/MeasureChip.h"
#include "overlay/Pin.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRegion>
#include <QSizeF>
#include <QUuid>

class QPainter;

// The measurements left on one screen: all their lines (two shared paths, five strokes) and a
// chip per pin with copy and close buttons. The whole layer is rendered once into an image
// whenever the pins, the bounds or a chip's button state change, so hover and drag repaints only
// copy pixels from it.
class PinsLayer {
public:
    // Rebuilds only when pins or bounds differ from the current ones; true when they did.
    bool setPins(const QList<Pin> &pins, QSizeF bounds);
    const QList<Pin> &pins() const { return m_pins; }
    QSizeF bounds() const { return m_bounds; }

    // The chip of a pin: its value and unit, copy text "37pt", lightweight, closable.
    static MeasureChip chipFor(const Pin &pin);
    // Centred on the centre of the pin's chip frame, never narrower than that frame.
    static MeasureChip::Layout chipLayoutFor(const Pin &pin, QSizeF bounds);
    const MeasureChip::Layout &chipLayout(int index) const { return m_layouts.at(index); }

    // The topmost chip under the point (later pins lie on top) and the part hit.
    struct Hit {
        int index = -1;
        MeasureChip::Part part = MeasureChip::Part::None;
        bool operator==(const Hit &) const = default;
    };
    Hit hit(QPointF point) const;

    ChipButtonState buttonState(const QUuid &id) const { return m_buttonStates.value(id); }
    // Returns the area to repaint (empty when nothing changed).
    QRect setButtonState(const QUuid &id, ChipButtonState state);

    // Where the layer paints: every line and chip with their halos and glows.
    QRegion region() const { return m_region; }
    static QRectF pinBounds(const Pin &pin, const MeasureChip::Layout &layout);

    // Copies the exposed part of the layer at `opacity`; `devicePixelRatio` is the target's.
    void paint(QPainter &painter, const QRegion &exposed, qreal devicePixelRatio,
               qreal opacity = 1.0);
    // A single pin drawn directly (line, ticks and chip): for a pin that fades out.
    static void paintPin(QPainter &painter, const Pin &pin, const MeasureChip::Layout &layout,
                         ChipButtonState state = {});

    // Drops the rendered image (it comes back at the next paint).
    void releaseCache();
    bool isCached() const { return !m_cache.isNull() && !m_cacheStale; }

private:
    void renderCache(qreal devicePixelRatio);
    void renderInto(QPainter &painter, const QRectF &area) const;

    QList<Pin> m_pins;
    QSizeF m_bounds;
    QList<MeasureChip::Layout> m_layouts;
    QHash<QUuid, ChipButtonState> m_buttonStates;
    QRegion m_region;
    QImage m_cache;
    bool m_cacheStale = true;
};
