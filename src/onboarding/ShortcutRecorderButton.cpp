/*
 * Implements the capsule button that shows the pause/resume shortcut and records a new one. A
 * click toggles recording. startRecording suspends the hot-key registry and installs an
 * application-wide event filter, and stopRecording undoes both. Every way out of recording goes
 * through stopRecording: Esc, a recorded press, a second click, hiding or destruction. The filter
 * turns the next usable press into the shortcut and emits shortcutRecorded, which bindTo routes
 * into Settings. sizeHint and paintEvent both measure displayedPieces, so the size asked for
 * matches the text drawn.
 */
#include "onboarding/ShortcutRecorderButton.h"

#include "hotkey/HotKeyRegistry.h"
#include "onboarding/BackGlow.h"
#include "platform/DesktopWords.h"
#include "platform/KeyTable.h"
#include "store/Settings.h"
#include "theme/ContinuousShape.h"
#include "theme/KeyboardReach.h"
#include "theme/Theme.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr qreal kFontSize = 11;
constexpr qreal kPieceSpacing = 4;
constexpr qreal kHorizontalPadding = 11;
constexpr qreal kHeight = 28;
constexpr qreal kIdleFillOpacity = 0.1;
constexpr qreal kBorderWidth = 0.7;
constexpr qreal kIdleBorderOpacity = 0.45;
constexpr qreal kGlowOpacity = 0.45;
constexpr qreal kGlowRadius = 6;

QFont recordingFont()
{
    return Theme::font(kFontSize, QFont::DemiBold);
}

QFont symbolFont()
{
    return Theme::font(kFontSize, QFont::DemiBold, Theme::FontDesign::Monospaced);
}

} // namespace

ShortcutRecorderButton::ShortcutRecorderButton(const ToggleShortcut &shortcut, QWidget *parent)
    : QAbstractButton(parent)
    , m_shortcut(shortcut)
{
    KeyboardReach::button(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_glow = new BackGlow(this, &BackGlow::capsule, kGlowRadius);
    connect(this, &QAbstractButton::clicked, this, &ShortcutRecorderButton::toggleRecording);
    refreshLook();
}

ShortcutRecorderButton::~ShortcutRecorderButton()
{
    // Releases the application-wide filter and the hot-key suspension if the button is destroyed
    // while recording.
    stopRecording();
}

void ShortcutRecorderButton::bindTo(Settings &settings, HotKeyRegistry *hotKeys)
{
    m_hotKeys = hotKeys;
    settings.subscribe(&Settings::toggleShortcut, &Settings::toggleShortcutChanged, this,
                       [this](const ToggleShortcut &shortcut) { setShortcut(shortcut); });
    // A recorded shortcut is written to Settings. The value Settings reports back already equals
    // m_shortcut, so setShortcut ignores it.
    connect(this, &ShortcutRecorderButton::shortcutRecorded, &settings,
            &Settings::setToggleShortcut);
}

void ShortcutRecorderButton::setShortcut(const ToggleShortcut &shortcut)
{
    // Equal values return early, so the echo of a just-recorded shortcut does not trigger another
    // refresh.
    if (shortcut == m_shortcut)
        return;
    m_shortcut = shortcut;
    refreshLook();
}

void ShortcutRecorderButton::toggleRecording()
{
    if (m_recording)
        stopRecording();
    else
        startRecording();
}

void ShortcutRecorderButton::startRecording()
{
    // A second start does nothing, so the suspension is taken only once.
    if (m_recording)
        return;
    m_recording = true;
    // The current shortcut's own keys must reach the recorder, not the system-wide grab.
    if (m_hotKeys)
        m_hotKeysSuspended = m_hotKeys->suspend();
    // m_filtering tracks the filter separately from m_recording, so it is installed once and
    // removed once, whatever order start and stop are called in.
    if (!m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
    refreshLook();
}

void ShortcutRecorderButton::stopRecording()
{
    const bool wasRecording = m_recording;
    m_recording = false;
    // Dropping the token from suspend() is how recording gives up its suspension of the hot keys.
    // reset on an empty pointer does nothing.
    m_hotKeysSuspended.reset();
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    // Only a real change of state refreshes the look, so stopping an idle button, as hideEvent and
    // the destructor do, leaves it untouched.
    if (wasRecording)
        refreshLook();
}

bool ShortcutRecorderButton::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Outside recording, and for any event other than a key press or shortcut override, the filter
    // passes the event to the base class.
    if (!m_recording || (type != QEvent::KeyPress && type != QEvent::ShortcutOverride))
        return QAbstractButton::eventFilter(watched, event);

    auto *keyEvent = static_cast<QKeyEvent *>(event);
    const bool isEscape = KeyTable::keyPressFrom(*keyEvent).keyCode == KeyTable::EscapeKeyCode;
    const std::optional<ToggleShortcut> recorded =
        isEscape ? std::nullopt : ToggleShortcut::from(*keyEvent);
    // A press that is neither Esc nor a usable combination, such as a key with no modifier, passes
    // through, and recording goes on.
    if (!isEscape && !recorded)
        return false; // goes on to the rest of the program

    if (type == QEvent::ShortcutOverride) {
        // Claim the press so no application shortcut takes it; it comes back as a KeyPress.
        event->accept();
        return true;
    }
    // Esc skips this block, so it ends recording without changing the shortcut or emitting
    // anything.
    if (recorded) {
        m_shortcut = *recorded;
        emit shortcutRecorded(*recorded);
    }
    stopRecording();
    refreshLook();
    return true;
}

QStringList ShortcutRecorderButton::displayedPieces() const
{
    if (m_recording)
        return {tr("Press shortcut…")};
    QStringList pieces;
    bool reworded = false;
    for (const QString &symbol : m_shortcut.symbols()) {
        pieces += DesktopWords::display(symbol);
        // reworded becomes true as soon as DesktopWords::display changes any symbol.
        reworded = reworded || pieces.last() != symbol;
    }
    // Spelled-out modifiers read as one combination ("Ctrl+Alt+M"), not loose words.
    if (reworded)
        return {pieces.join(QLatin1Char('+'))};
    return pieces;
}

void ShortcutRecorderButton::refreshLook()
{
    m_glow->setColour(m_recording ? Theme::withOpacity(Theme::cyan(), kGlowOpacity)
                                  : QColor(Qt::transparent));
    setToolTip(m_recording ? tr("Press any modifier + key, or Esc to cancel")
                           : tr("Click to change shortcut"));
    setAccessibleName(
        m_recording ? tr("Recording the pause/resume shortcut")
                    : tr("Pause/resume shortcut %1").arg(displayedPieces().join(QLatin1Char(' '))));
    updateGeometry();
    update();
}

QSize ShortcutRecorderButton::sizeHint() const
{
    const QFontMetricsF metrics(m_recording ? recordingFont() : symbolFont());
    const QStringList pieces = displayedPieces();
    qreal width = 0;
    for (const QString &piece : pieces)
        width += metrics.horizontalAdvance(piece);
    // For example, two pieces 9 and 12 wide give 9 + 12 + 4 spacing + 22 padding = 47. The height
    // is always 28.
    width += kPieceSpacing * std::max<qsizetype>(0, pieces.size() - 1);
    return {int(std::ceil(width + 2 * kHorizontalPadding)), int(kHeight)};
}

void ShortcutRecorderButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF frame = rect();
    const qreal radius = frame.height() / 2;

    painter.fillPath(ContinuousShape::capsule(frame),
                     m_recording ? Theme::cyan() : Theme::white(kIdleFillOpacity));
    painter.setPen(
        QPen(m_recording ? Theme::cyan() : Theme::withOpacity(Theme::cyan(), kIdleBorderOpacity),
             kBorderWidth));
    painter.drawPath(ContinuousShape::insideStroke(frame, radius, kBorderWidth));

    const QFont font = m_recording ? recordingFont() : symbolFont();
    const QFontMetricsF metrics(font);
    const QStringList pieces = displayedPieces();
    // Measured the same way as sizeHint, so the centred text fits the width the layout granted.
    qreal contentWidth = kPieceSpacing * std::max<qsizetype>(0, pieces.size() - 1);
    for (const QString &piece : pieces)
        contentWidth += metrics.horizontalAdvance(piece);
    painter.setFont(font);
    painter.setPen(m_recording ? QColor(Qt::black) : QColor(Qt::white));
    qreal x = frame.center().x() - contentWidth / 2;
    for (const QString &piece : pieces) {
        const qreal width = metrics.horizontalAdvance(piece);
        // The text rectangle gets one spare pixel beyond the advance so the last glyph is not cut
        // off at its right edge.
        painter.drawText(QRectF(x, 0, width + 1, frame.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, piece);
        x += width + kPieceSpacing;
    }
}

void ShortcutRecorderButton::hideEvent(QHideEvent *event)
{
    // Leaving the screen cancels, so no key filter outlives the visible button.
    stopRecording();
    QAbstractButton::hideEvent(event);
}

bool ShortcutRecorderButton::hitButton(const QPoint &pos) const
{
    // A press counts only inside the capsule outline, tested at the pixel's centre, so clicks in
    // the square corners outside the rounded ends are ignored.
    return ContinuousShape::capsule(rect()).contains(QPointF(pos) + QPointF(0.5, 0.5));
}
