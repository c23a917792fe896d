#include "calibration/CalibrationWindow.h"

#include "calibration/CalibrationCard.h"
#include "calibration/CalibrationLine.h"
#include "calibration/CalibrationSession.h"
#include "overlay/MeasureChip.h"
#include "overlay/MeasureLinePainter.h"
#include "panels/GlassPanel.h"
#include "platform/BlurBehind.h"
#include "platform/Desktop.h"
#include "platform/WindowStacking.h"
#include "theme/KeyboardReach.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

namespace {

// Above the walkthrough and the history panel where the desktop has window levels.
constexpr int LevelAbovePanels = 7;

} // namespace

// Draws the drag above the card too, so a drag that crosses it stays visible; takes no input.
class CalibrationWindow::DragLayer final : public QWidget {
public:
    DragLayer(CalibrationSession &session, QWidget *parent)
        : QWidget(parent)
        , m_session(session)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    // Repaints where the drag was and where it is now, not the whole screen.
    void dragChanged()
    {
        const QRect now = paintedArea();
        update(QRegion(m_painted) + now);
        m_painted = now;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const std::optional<QLineF> drag = m_session.drag();
        if (!drag)
            return;
        QPainter painter(this);
        MeasureLinePainter::Paths paths;
        paths.add(CalibrationLine::marks(*drag));
        MeasureLinePainter::stroke(painter, paths, true);
        painter.save();
        const MeasureChip chip = this->chip(*drag);
        chip.paint(painter, chip.layout(chipCentre(chip, *drag)));
        painter.restore();
    }

private:
    // The drag's length in device pixels beyond its moving end, as the overlay shows a
    // measurement: where the object held against the glass does not cover it.
    MeasureChip chip(const QLineF &drag) const
    {
        MeasureChip chip;
        chip.axis = CalibrationLine::dominantAxis(drag);
        chip.number = QString::number(std::llround(m_session.draggedDevicePixels()));
        chip.unit = QStringLiteral("px");
        return chip;
    }

    QPointF chipCentre(const MeasureChip &chip, const QLineF &drag) const
    {
        return MeasureGeometry::liveChipCenter(drag.p1(), drag.p2(), chip.axis, chip.naturalWidth(),
                                               size());
    }

    QRect paintedArea() const
    {
        const std::optional<QLineF> drag = m_session.drag();
        if (!drag)
            return {};
        const MeasureChip chip = this->chip(*drag);
        const QRectF line = MeasureGeometry::lineArea(drag->p1(), drag->p2());
        return line.united(chip.paintBounds(chip.layout(chipCentre(chip, *drag)))).toAlignedRect();
    }

    CalibrationSession &m_session;
    QRect m_painted;
};

Qt::WindowFlags CalibrationWindow::windowFlags()
{
    // Like the overlay: no frame, no taskbar entry, above ordinary windows, and on X11 out of the
    // window manager's hands, which would keep it off the panels' struts or tile it.
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
           Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint;
}

CalibrationWindow::CalibrationWindow(CalibrationSession &session, bool compositing,
                                     QPixmap backdrop)
    : QWidget(nullptr, windowFlags())
    , m_session(session)
    , m_compositing(compositing)
    , m_backdrop(std::move(backdrop))
{
    KeyboardReach::showFocusIn(this);
    if (m_compositing)
        setAttribute(Qt::WA_TranslucentBackground);
    else
        setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    setProperty(GlassPanel::AbovePanelsProperty, true);
    setWindowTitle(tr("Linnaro calibration"));
    setCursor(Qt::CrossCursor);

    m_card = new CalibrationCard(session, this);
    m_card->setCursor(Qt::ArrowCursor);
    // Over the desktop's blur the card keeps its glass; elsewhere it is solid, so the history
    // panel beneath the dim never reads through it.
    m_blurred = m_compositing && BlurBehind::isOffered();
    m_card->setFill(m_blurred ? GlassFill::Translucent : GlassFill::Solid);
    m_card->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card, 0, Qt::AlignCenter);

    m_dragLayer = new DragLayer(session, this);
    m_dragLayer->raise();
    connect(&session, &CalibrationSession::changed, m_dragLayer, &DragLayer::dragChanged);

    WindowStacking::createNonactivating(*this);
    windowHandle()->installEventFilter(this);
    if (QScreen *target = Desktop::qScreenFor(session.screen()))
        windowHandle()->setScreen(target);
    setGeometry(session.screen().geometry);
}

CalibrationWindow::~CalibrationWindow()
{
    qApp->removeEventFilter(this);
}

void CalibrationWindow::present(Desktop &desktop)
{
    setGeometry(m_session.screen().geometry);
    show();
    raise();
    WindowStacking::floatAsPanel(windowHandle(), LevelAbovePanels);
    desktop.giveKeyboard(windowHandle());
    // Filters installed last see events first: ahead of the overlay's Esc, which would stop
    // measuring or only clear the field.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    QLineEdit *field = m_card->lengthField();
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void CalibrationWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_compositing) {
        if (m_backdrop.isNull())
            painter.fillRect(rect(), Qt::black);
        else
            painter.drawPixmap(rect(), m_backdrop);
    } else {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    }
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(255 * DimOpacity)));
}

void CalibrationWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_dragLayer->setGeometry(rect());
}

QPointF CalibrationWindow::localPoint(const QMouseEvent *event) const
{
    // From the global position, which holds whichever child the press began on. At a scale
    // above 1 the window's own event keeps the fraction of a point that the widget's lost.
    QPointF global = event->globalPosition();
    if (m_exactPointer && (*m_exactPointer - global).manhattanLength() <= 1)
        global = *m_exactPointer;
    return global - QPointF(mapToGlobal(QPoint(0, 0)));
}

void CalibrationWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_session.pressAt(localPoint(event));
    event->accept();
}

void CalibrationWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    m_session.moveTo(localPoint(event));
    event->accept();
}

void CalibrationWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_session.releaseAt(localPoint(event));
    event->accept();
}

void CalibrationWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        m_session.cancel();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_session.use();
        break;
    default:
#if !defined(Q_OS_MACOS) // there the application menu's Quit carries the key
        // As in the program's other windows, Ctrl+Q quits.
        if (event->matches(QKeySequence::Quit)) {
            QCoreApplication::quit();
            break;
        }
#endif
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// The blur follows the card wherever the layout puts it.
void CalibrationWindow::updateBlur()
{
    if (m_blurred)
        BlurBehind::set(windowHandle(), m_card->cardMask().translated(m_card->pos()));
}

bool CalibrationWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_card && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        updateBlur();
    if (watched == windowHandle() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
         event->type() == QEvent::MouseButtonRelease))
        m_exactPointer = static_cast<QMouseEvent *>(event)->globalPosition();
    if (event->type() == QEvent::KeyPress && isActiveWindow() &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        !QApplication::activePopupWidget()) {
        m_session.cancel();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Closing is Cancel, and is never refused: quitting closes every window first, and one that
// refused would keep the program running.
void CalibrationWindow::closeEvent(QCloseEvent *event)
{
    m_session.cancel();
    event->accept();
}
