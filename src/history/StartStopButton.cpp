/*
 * Draws the header's capsule and keeps it in step with the overlay and settings. lookFor maps
 * activity, capture mode and armed state to a Look, and refresh applies it whenever one of those
 * signals fires. paintEvent draws glow, fill and outline, then paintFace draws symbol, title and
 * caps. Two eased animations drive m_titleLevel (old face fading out under the new) and
 * m_hoverLevel (title giving way to caps). capsFor and keyCapRects fit the caps inside the fixed
 * capsule, so the widget's size never depends on the look.
 */
#include "StartStopButton.h"

#include "history/ShortcutCaps.h"
#include "overlay/OverlayController.h"
#include "platform/DesktopWords.h"
#include "store/Settings.h"
#include "theme/ContinuousShape.h"
#include "theme/KeyCap.h"
#include "theme/KeyboardReach.h"
#include "theme/SoftShadow.h"
#include "theme/SymbolIcon.h"
#include "theme/Theme.h"
#include "theme/Tween.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr qreal PaddingX = 10;
constexpr qreal FaceSpacing = 6;
constexpr qreal SymbolFontSize = 10;
constexpr qreal TitleFontSize = 11;
constexpr qreal FillOpacity = 0.12;
constexpr qreal HoverFillOpacity = 0.22;
constexpr qreal StrokeOpacity = 0.45;
constexpr qreal StrokeWidth = 0.6;
constexpr qreal ShadowOpacity = 0.2;
constexpr qreal HoverShadowOpacity = 0.5;
constexpr qreal ShadowRadius = 6;
// Hover and title changes both ease out over this time.
constexpr int FadeMs = 150;
const QColor StopRed = QColor::fromRgbF(1.0f, 0.42f, 0.45f);
// Key-cap text is white with a hint of the accent: the accent itself reads too faintly on its
// own tinted fill.
constexpr qreal CapTextWhiteness = 0.9;

QFont titleFont()
{
    return Theme::font(TitleFontSize, QFont::DemiBold);
}

QVariantAnimation *easeOutAnimation(QObject *owner)
{
    auto *animation = new QVariantAnimation(owner);
    animation->setDuration(FadeMs);
    QEasingCurve curve;
    curve.setCustomType(&Tween::easeOutAt);
    animation->setEasingCurve(curve);
    return animation;
}

// Interpolates every channel linearly, alpha included: t = 0 gives from, 1 gives to, and 0.5 gives
// the midpoint.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

} // namespace

StartStopButton::Look StartStopButton::lookFor(bool isActive, CaptureMode mode, bool armed,
                                               const ToggleShortcut &shortcut)
{
    const QStringList keys = shortcut.symbols();
    const QStringList esc{QStringLiteral("esc")};
    // Inactive always shows Start with the shortcut. Once mode while armed offers Cancel by esc,
    // and Always offers Stop by esc. Hold-shift Stop keeps the shortcut keys. isStop selects the
    // red accent.
    if (!isActive)
        return {tr("Start"), QStringLiteral("scope"), keys, false};
    switch (mode) {
    case CaptureMode::HoldShift:
        return {tr("Stop"), QStringLiteral("stop.fill"), keys, true};
    case CaptureMode::Once:
        if (armed)
            return {tr("Cancel"), QStringLiteral("xmark"), esc, true};
        return {tr("Measure"), QStringLiteral("scope"), keys, false};
    case CaptureMode::Always:
        return {tr("Stop"), QStringLiteral("stop.fill"), esc, true};
    }
    // Reached only for a mode value outside the enum, and yields an empty look.
    return {};
}

QString StartStopButton::helpText(const Look &look)
{
    return look.title + QStringLiteral(" (") + look.keys.join(QString()) + u')';
}

QColor StartStopButton::accent(bool isStop)
{
    return isStop ? StopRed : Theme::cyan();
}

StartStopButton::StartStopButton(OverlayController &overlay, Settings &settings, QWidget *parent)
    : QAbstractButton(parent)
    , m_overlay(overlay)
    , m_settings(settings)
    , m_titleAnimation(easeOutAnimation(this))
    , m_hoverAnimation(easeOutAnimation(this))
{
    KeyboardReach::button(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMouseTracking(true);
    m_titleAnimation->setStartValue(0.0);
    m_titleAnimation->setEndValue(1.0);
    // Each frame only stores the level and repaints; painting reads the stored levels.
    connect(m_titleAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_titleLevel = v.toReal();
        update();
    });
    connect(m_hoverAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_hoverLevel = v.toReal();
        update();
    });

    // A click only asks the overlay to toggle; the look changes later, when the overlay's signals
    // come back into refresh.
    connect(this, &QAbstractButton::clicked, &m_overlay, &OverlayController::toggle);
    connect(&m_overlay, &OverlayController::isActiveChanged, this, &StartStopButton::refresh);
    connect(&m_overlay, &OverlayController::armedChanged, this, &StartStopButton::refresh);
    connect(&m_settings, &Settings::captureModeChanged, this, &StartStopButton::refresh);
    connect(&m_settings, &Settings::toggleShortcutChanged, this, &StartStopButton::refresh);
    // Sets the first look, tooltip and accessible name before the widget is shown.
    refresh();
}

void StartStopButton::refresh()
{
    const Look look = lookFor(m_overlay.isActive(), m_settings.captureMode(), m_overlay.armed(),
                              m_settings.toggleShortcut());
    // An empty tooltip marks the first call, which must apply the look even when it equals m_look.
    const bool first = toolTip().isEmpty();
    if (look == m_look && !first)
        return;
    // Cross-fades only when the title text changes on a visible button; a change of keys alone, or
    // one while hidden, switches at once. Restarting from 0 abandons any fade in progress.
    if (!first && look.title != m_look.title && isVisible()) {
        m_previousLook = m_look;
        m_titleLevel = 0;
        m_titleAnimation->stop();
        m_titleAnimation->start();
    }
    m_look = look;
    // The tooltip goes through DesktopWords::display, the same conversion ShortcutCaps uses for
    // the caps' words.
    setToolTip(DesktopWords::display(helpText(m_look)));
    setAccessibleName(m_look.title);
    updateGeometry();
    update();
}

ShortcutCaps StartStopButton::capsFor(const Look &look)
{
    // The face is the capsule less its padding on both sides: 92 - 2 * 10 = 72. The symbol slot is
    // the symbol box's width plus FaceSpacing.
    return ShortcutCaps::fit(look.keys, CapsuleWidth - 2 * PaddingX,
                             SymbolIcon::boxForFontSize(SymbolFontSize).width() + FaceSpacing);
}

QColor StartStopButton::capTextColour(bool isStop)
{
    return mix(accent(isStop), Qt::white, CapTextWhiteness);
}

// One width in every state and for every shortcut, so the header's layout never shifts.
QSize StartStopButton::sizeHint() const
{
    // With the constants 92, 24 and 8 this is 108 by 40.
    return {CapsuleWidth + 2 * ShadowMargin, CapsuleHeight + 2 * ShadowMargin};
}

QRectF StartStopButton::capsuleRect() const
{
    // Shrinks the widget by ShadowMargin on each side to get the capsule.
    return QRectF(rect()).adjusted(ShadowMargin, ShadowMargin, -ShadowMargin, -ShadowMargin);
}

void StartStopButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = capsuleRect();
    const qreal change = m_titleLevel;
    // While the title fades (change < 1) the accent moves from the previous look's colour to the
    // new one's. Once settled, the previous look is ignored.
    const QColor colour = change < 1
                              ? mix(accent(m_previousLook.isStop), accent(m_look.isStop), change)
                              : accent(m_look.isStop);
    const qreal hover = m_hoverLevel;
    const QPainterPath shape = ContinuousShape::capsule(capsule);

    // The glow stays outside the capsule: under its translucent fill it would brighten it.
    p.save();
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    p.setClipPath(outside.subtracted(shape));
    SoftShadow::paint(
        p, shape,
        Theme::withOpacity(colour, ShadowOpacity + (HoverShadowOpacity - ShadowOpacity) * hover),
        ShadowRadius);
    // Restoring here keeps the outside-only clip from affecting the fill, outline and face.
    p.restore();
    p.fillPath(shape,
               Theme::withOpacity(colour, FillOpacity + (HoverFillOpacity - FillOpacity) * hover));
    p.setPen(QPen(Theme::withOpacity(colour, StrokeOpacity), StrokeWidth));
    p.drawPath(ContinuousShape::insideStroke(capsule, capsule.height() / 2, StrokeWidth));

    // The old face fades out at 1 - change beneath the new one fading in at change. Once settled,
    // only the current face is drawn, at full opacity.
    if (change < 1)
        paintFace(p, m_previousLook, colour, 1 - change);
    paintFace(p, m_look, colour, change);
}

qreal StartStopButton::faceLeft(const Look &look) const
{
    const qreal titleWidth = QFontMetricsF(titleFont()).horizontalAdvance(look.title);
    const qreal symbol = SymbolIcon::boxForFontSize(SymbolFontSize).width();
    // Centres symbol, spacing and title as one group. For example, a 12-wide symbol and a 40-wide
    // title make 58, starting 29 left of the capsule's centre.
    return capsuleRect().center().x() - (symbol + FaceSpacing + titleWidth) / 2;
}

QList<QRectF> StartStopButton::keyCapRects(const Look &look) const
{
    const QRectF capsule = capsuleRect();
    const ShortcutCaps caps = capsFor(look);
    // Beside the symbol the caps start where the title would; otherwise they start at the
    // capsule's left padding.
    const qreal left =
        caps.besideSymbol
            ? faceLeft(look) + SymbolIcon::boxForFontSize(SymbolFontSize).width() + FaceSpacing
            : capsule.left() + PaddingX;
    const qreal room = capsule.right() - PaddingX - left;
    // Centres the caps in the room to the right of that start. Caps wider than the room start at
    // its left edge and run past the right padding.
    qreal x = left + std::max(0.0, (room - caps.width()) / 2);
    QList<QRectF> rects;
    for (const QSizeF &size : caps.capSizes()) {
        // Each cap is centred vertically on the capsule, whatever its own height.
        rects.append(QRectF(QPointF(x, capsule.center().y() - size.height() / 2), size));
        x += size.width() + caps.spacing;
    }
    return rects;
}

void StartStopButton::paintFace(QPainter &p, const Look &look, const QColor &colour,
                                qreal opacity) const
{
    // Symbol and title centred; while hovered the key caps replace the title, or take the whole
    // face (the symbol fading out with the title) where they do not fit beside the symbol.
    const QRectF capsule = capsuleRect();
    const qreal hover = m_hoverLevel;
    const QFont font = titleFont();
    const qreal titleWidth = QFontMetricsF(font).horizontalAdvance(look.title);
    const ShortcutCaps caps = capsFor(look);
    const QSizeF symbol = SymbolIcon::boxForFontSize(SymbolFontSize);
    const qreal left = faceLeft(look);
    const qreal midY = capsule.center().y();
    p.save();
    p.setClipPath(ContinuousShape::capsule(capsule));
    // The symbol stays while the caps sit beside it; otherwise it fades out as hover rises.
    p.setOpacity(opacity * (caps.besideSymbol ? 1.0 : 1.0 - hover));
    SymbolIcon::paint(p, QRectF(left, midY - symbol.height() / 2, symbol.width(), symbol.height()),
                      look.symbol, colour, SymbolWeight::Bold);

    p.setOpacity(opacity * (1.0 - hover));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(left + symbol.width() + FaceSpacing, capsule.top(), titleWidth + 1,
                      capsule.height()),
               Qt::AlignLeft | Qt::AlignVCenter, look.title);

    // Caps fade in exactly as the title fades out, both scaled by this face's opacity.
    p.setOpacity(opacity * hover);
    const QList<QRectF> rects = keyCapRects(look);
    // This is the same blend as capTextColour, but it starts from the painted colour, so during a
    // title fade the caps' text follows the accent's transition.
    const QColor text = mix(colour, Qt::white, CapTextWhiteness);
    // Dark caps: the accent's hover fill is too bright behind light text on the usual ones.
    KeyCap::Form form = caps.form;
    form.darkFill = true;
    // rects and caps.texts both come from capsFor(look) with the same input, so there is one rect
    // per text at the same index.
    for (int i = 0; i < rects.size(); ++i)
        KeyCap::paint(p, rects.at(i), caps.texts.at(i), text, form);
    p.restore();
}

// Hovering is over the capsule, not the glow's margin around it.
void StartStopButton::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractButton::mouseMoveEvent(event);
    // hitButton limits hover to the capsule's shape, so the glow margin counts as outside.
    setHovering(hitButton(event->position().toPoint()));
}

void StartStopButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    setHovering(false);
}

void StartStopButton::setHovering(bool hovering)
{
    // Further moves in the same state do not restart the animation.
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    m_hoverAnimation->stop();
    // Starting from the current level lets a reversal mid-fade continue smoothly instead of
    // jumping to 0 or 1. The duration stays FadeMs even for a short distance.
    m_hoverAnimation->setStartValue(m_hoverLevel);
    m_hoverAnimation->setEndValue(hovering ? 1.0 : 0.0);
    m_hoverAnimation->start();
}

bool StartStopButton::hitButton(const QPoint &pos) const
{
    // Clicks and hover count only inside the capsule's outline, not its rounded-off corners or the
    // glow margin.
    return ContinuousShape::capsule(capsuleRect()).contains(pos);
}
