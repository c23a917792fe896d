#pragma once

#include <QPixmap>
#include <QWidget>
#include <optional>

class CalibrationCard;
class CalibrationSession;
class Desktop;

// The window a calibration happens in: it covers one screen, above every other window
// (the program's panels included), dims the screen so the object held against the glass stands
// out, shows the card in the middle and draws the drag. It is a view: presses, drags and the
// keys Enter and Esc go to the session, which decides. Without a compositor it cannot show
// what lies beneath it, so it paints a picture of the screen taken before it appeared.
class CalibrationWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal DimOpacity = 0.55;

    // backdrop: the screen as it looked, painted under the dim layer when nothing composites.
    CalibrationWindow(CalibrationSession &session, bool compositing, QPixmap backdrop = {});
    ~CalibrationWindow() override;

    // Shows the window over its screen, in front, with the keyboard in the length field.
    void present(Desktop &desktop);

    CalibrationCard *card() const { return m_card; }

    static Qt::WindowFlags windowFlags();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Esc, before the overlay's application-wide handling would take it for itself; and each
    // mouse event's exact position, before Qt rounds it to whole points for widgets.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class DragLayer;

    QPointF localPoint(const QMouseEvent *event) const;
    void updateBlur();

    CalibrationSession &m_session;
    bool m_compositing;
    QPixmap m_backdrop;
    std::optional<QPointF> m_exactPointer;

    CalibrationCard *m_card = nullptr;
    bool m_blurred = false;
    DragLayer *m_dragLayer = nullptr;
};
