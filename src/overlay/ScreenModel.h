#pragma once

#include "overlay/ActiveDrag.h"
#include "overlay/Pin.h"
#include "overlay/SpacingGaps.h"
#include "platform/Desktop.h"
#include "platform/ScreenPicture.h"
#include "store/LengthText.h"
#include "store/RealLength.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <functional>
#include <optional>

class HistoryPanelPresenter;
class HistoryStore;
class MeasurementObserver;
class Scheduler;
class Settings;

// The measuring state of one screen while the overlay runs, in the screen's local points (origin
// at its top-left corner, y downward). Shared by the screen's overlay window and views (which feed
// dragChanged/dragEnded and read the rest) and the overlay controller (whose poll writes hover,
// measuring and snapped).
//
// Signals, as in Settings: changed() announces a change while the getters still give the old
// value; then the value is stored; then the property's own signal carries the new value. Nothing
// is emitted when a setter is given the value already held.
//
// Fading: a fade job that fires while the pin behaviour is still Fade emits pinFading(pin) and
// then removes the pin (pinsChanged follows). The view animates the removal: it keeps drawing
// the pin it was handed, fading it out with an ease-out over FadeOutMs.
class ScreenModel : public QObject {
    Q_OBJECT
public:
    static constexpr int FadeOutMs = 500;
    static constexpr qreal AxisThreshold = 3;
    static constexpr qreal AxisHysteresis = 14;
    static constexpr qreal SnapDistance = 10;
    static constexpr qreal InteractiveMargin = 8;

    // scale = the screen's device pixel ratio, size = its geometry's size. The history panel and
    // the observer may be null (nothing is shown, nobody is told).
    ScreenModel(const ScreenInfo &screen, HistoryStore &history, Settings &settings,
                Scheduler &scheduler, HistoryPanelPresenter *historyPanel,
                MeasurementObserver *observer, QObject *parent = nullptr);

    // The moment stamped on new measurements; the current time by default.
    void setClock(std::function<QDateTime()> now);

    const ScreenInfo &screen() const { return m_screen; }
    qreal scale() const { return m_scale; }
    QSizeF size() const { return m_size; }
    std::optional<QPointF> hover() const { return m_hover; }
    std::optional<ActiveDrag> drag() const { return m_drag; }
    const QList<Pin> &pins() const { return m_pins; }
    bool measuring() const { return m_measuring; }
    bool snapped() const { return m_snapped; }

    // The picture of the screen the edge tools read, taken when measuring started; `excluded`
    // are the program's own drawings in it (local points), stepped over when looking for edges.
    void setPicture(ScreenPicture picture, const QList<QRectF> &excluded = {});
    void dropPicture();
    bool hasPicture() const { return m_picture.isValid(); }
    // Whether a picture was asked for since measuring last stopped (it may have failed).
    bool pictureAsked() const { return hasPicture() || !m_picture.problem.isEmpty(); }
    const ScreenPicture &picture() const { return m_picture; }
    // Why the edge tools cannot work on this screen right now; empty when they can (or before a
    // picture was asked for).
    QString edgeProblem() const { return m_picture.problem; }
    // The gaps between the edges around the hover point while the Spacing tool is chosen.
    std::optional<SpacingGaps> spacing() const { return m_spacing; }
    // The gaps around a local point; none without a picture.
    std::optional<SpacingGaps> spacingAt(QPointF point) const;
    // The point moved onto an edge of the picture within 4 device pixels along x and along y,
    // each on its own, while Snap to Edges is on; unchanged otherwise.
    QPointF snapToEdges(QPointF point) const;

    // Written by the controller's poll; each emits only when the value changes.
    void setHover(std::optional<QPointF> hover);
    void setMeasuring(bool measuring);
    void setSnapped(bool snapped);

    // The scale when physical pixels are counted, else 1.
    qreal pixelFactor() const;
    // Both coordinates rounded (half away from zero) to the counting grid.
    QPointF roundToGrid(QPointF point) const;
    // The drag's length in counted units; 0 while the axis is undecided.
    qint64 value(const ActiveDrag &drag) const;
    // The drag's length in the unit of the world chosen, from the unrounded drag; none while no
    // such unit is chosen, the axis is undecided or the screen's size in the world is unknown.
    std::optional<RealLength> realLength(const ActiveDrag &drag) const;
    // What the live chip reads for the drag: its length in the unit of the world when there is
    // one, else its value in points or pixels.
    LengthText shownLength(const ActiveDrag &drag) const;

    // A box drag's height in counted units, and in the unit of the world when there is one.
    qint64 boxHeight(const ActiveDrag &drag) const;
    std::optional<RealLength> boxHeightLength(const ActiveDrag &drag) const;
    // A free drag's angle: degrees, 0 along +x, counter-clockwise, one decimal.
    static double freeAngle(const ActiveDrag &drag);

    // Fed by the drag gesture on every update, with its start and current location.
    void dragChanged(QPointF start, QPointF location);
    // Fed by the drag gesture once at its end: keeps a measurement and leaves a pin when the
    // value is above 0, and in every case clears the drag.
    void dragEnded();
    // The point moved onto the nearest pin end strictly closer than 10 points, or unchanged.
    QPointF snapToPins(QPointF point) const;

    // Removes the pin PinFadeDelayMs later if the pin behaviour is still Fade then.
    void scheduleFade(const QUuid &id);
    void scheduleFadeForAllPins();
    // Removes every pin with this id.
    void removePin(const QUuid &id);

    // Local regions that take clicks while the window lets clicks through: each pin's chip frame
    // grown by 8 points; none while pins are hidden.
    QList<QRectF> interactiveRects() const;
    // Whether the point lies in one of interactiveRects(), without building the list.
    bool isInteractiveAt(QPointF point) const;

signals:
    void changed();
    void hoverChanged(std::optional<QPointF> hover);
    // The drag property; named apart from the dragChanged() operation.
    void activeDragChanged(std::optional<ActiveDrag> drag);
    void pinsChanged(const QList<Pin> &pins);
    void measuringChanged(bool measuring);
    void snappedChanged(bool snapped);
    // A fade is about to remove this pin (pinsChanged follows at once).
    void pinFading(const Pin &pin);
    void spacingChanged(std::optional<SpacingGaps> spacing);
    // The picture came or went.
    void pictureChanged();

private:
    QPointF clampToScreen(QPointF point) const;
    // Along the axis, in points, before any rounding to a count.
    qreal rawLength(const ActiveDrag &drag) const;
    std::optional<Axis> decideAxis(const ActiveDrag &drag) const;
    void setDrag(std::optional<ActiveDrag> drag);
    void appendPin(const Pin &pin);
    void fadeFired(const QUuid &id);
    void updateChipRegions();
    // Box, Free and Spacing ends (in ScreenModelShapes.cpp).
    void endShapeDrag(const ActiveDrag &drag);
    void pinSpacing(QPointF point);
    // A new record of this moment in the counted unit; keep() saves it and leaves its pin.
    Measurement newMeasurement(Axis axis, qint64 value) const;
    void keep(Measurement measurement, Pin pin);
    void setSpacing(std::optional<SpacingGaps> spacing);
    void updateSpacing();

    ScreenInfo m_screen;
    qreal m_scale = 1;
    QSizeF m_size;
    std::optional<QPointF> m_hover;
    std::optional<ActiveDrag> m_drag;
    QList<Pin> m_pins;
    bool m_measuring = false;
    bool m_snapped = false;
    // Each pin's chip frame grown by InteractiveMargin, parallel to m_pins.
    QList<QRectF> m_chipRegions;
    ScreenPicture m_picture;
    QList<QRect> m_pictureExcluded; // device pixels
    std::optional<SpacingGaps> m_spacing;

    HistoryStore &m_history;
    Settings &m_settings;
    Scheduler &m_scheduler;
    HistoryPanelPresenter *m_historyPanel;
    MeasurementObserver *m_observer;
    std::function<QDateTime()> m_now;
};
