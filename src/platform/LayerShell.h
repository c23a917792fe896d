#pragma once

#include <QObject>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <functional>
#include <memory>

class QPainter;

// Whether a layer surface takes the keyboard: exclusively (Esc arrives) or not at all (the focus
// stays with the user's window).
enum class LayerKeyboard { None, Exclusive };

// One output's overlay surface on a compositor with the layer shell: above every window and bar,
// over the whole output, reserving no room. The compositor sends it the pointer only inside its
// input region, wherever the windows below come from.
class LayerShellSurface : public QObject {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter &)>;

    // The output's rectangle in the compositor's logical coordinates.
    virtual QRect geometry() const = 0;
    virtual bool isShown() const = 0;
    // Mapped on the compositor's next configure; hidden, it costs the compositor nothing.
    virtual void show() = 0;
    virtual void hide() = 0;
    // Called with a painter on a cleared, transparent frame the size of the output (in points).
    virtual void setPainter(Painter painter) = 0;
    // Paints a new frame when the compositor is ready for one; repeated requests coalesce.
    virtual void requestRepaint() = 0;
    // Local points; an empty region lets every click through.
    virtual void setInput(const QRegion &region, LayerKeyboard keyboard) = 0;

signals:
    void pointerMoved(QPointF local);
    void buttonChanged(Qt::MouseButton button, bool pressed, QPointF local);
    void pointerLeft();
    void escapePressed();
    // Any other key pressed while the surface holds the keyboard, as the user's layout names it
    // (Qt::Key_A for the key that types "a"); repeats are not sent.
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);

protected:
    using QObject::QObject;
};

// The program's own Wayland connection for its overlay, beside Qt's X11 one: Qt 6 offers no
// layer shell, so its requests are made here and its events read on the main loop.
class LayerShell : public QObject {
    Q_OBJECT
public:
    // Null outside a Wayland session and where the compositor offers no layer shell (GNOME);
    // always null on macOS.
    static std::unique_ptr<LayerShell> connectIfOffered();

    // One per output, in the compositor's order.
    virtual QList<LayerShellSurface *> surfaces() const = 0;

signals:
    void outputsChanged();
    // The compositor closed the connection; the surfaces are gone.
    void lost();

protected:
    using QObject::QObject;
};
