#pragma once

#include "store/CaptureMode.h"
#include "store/ToggleShortcut.h"

#include <QAbstractButton>
#include <QColor>
#include <QStringList>

class OverlayController;
struct ShortcutCaps;
class QPainter;
class QVariantAnimation;
class Settings;

// The header's capsule that starts, stops, arms or cancels measuring (the overlay's toggle).
// While hovered it swaps its title for the keys that do the same thing. The widget is larger
// than its capsule by ShadowMargin on every side, room for the accent glow.
class StartStopButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int CapsuleWidth = 92;
    static constexpr int CapsuleHeight = 24;
    static constexpr int ShadowMargin = 8;

    struct Look {
        QString title;
        QString symbol;
        QStringList keys;
        bool isStop = false;

        bool operator==(const Look &) const = default;
    };

    // The button's look for the overlay's state and the settings.
    static Look lookFor(bool isActive, CaptureMode mode, bool armed,
                        const ToggleShortcut &shortcut);
    // "Start (⌃⌥M)": the title and the keys joined with no separator.
    static QString helpText(const Look &look);
    static QColor accent(bool isStop);
    // The key caps shown while hovered, as they fit the capsule's face.
    static ShortcutCaps capsFor(const Look &look);
    // The caps' text colour on an accent's capsule.
    static QColor capTextColour(bool isStop);

    StartStopButton(OverlayController &overlay, Settings &settings, QWidget *parent = nullptr);

    Look look() const { return m_look; }
    bool isHovering() const { return m_hovering; }
    // How far a new title has faded in over the one it replaced (1 when settled).
    qreal titleTransition() const { return m_titleLevel; }
    // The capsule inside the widget.
    QRectF capsuleRect() const;
    // Where the hover key caps of a look are painted, inside the capsule.
    QList<QRectF> keyCapRects(const Look &look) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void refresh();
    void setHovering(bool hovering);
    // The symbol with the title or, as far as hovered, the key caps, centred in the capsule.
    qreal faceLeft(const Look &look) const;
    void paintFace(QPainter &p, const Look &look, const QColor &colour, qreal opacity) const;

    OverlayController &m_overlay;
    Settings &m_settings;
    Look m_look;
    // A new title fades in over the one it replaces while the accent moves to its new colour.
    Look m_previousLook;
    QVariantAnimation *m_titleAnimation;
    qreal m_titleLevel = 1;
    bool m_hovering = false;
    QVariantAnimation *m_hoverAnimation;
    qreal m_hoverLevel = 0;
};
