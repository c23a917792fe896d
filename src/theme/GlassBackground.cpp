/*
 * Paints a glass card in the contents rectangle and covers the whole widget with a
 * mouse-transparent BorderLayer, which draws the card's border above all children. A style change
 * repaints both layers; a shadow or fill change repaints only the background. Child events keep
 * the layer raised, and resizes keep it the size of the widget.
 */
#include "theme/GlassBackground.h"

#include <QChildEvent>
#include <QPainter>

// Paints the card's border above the content. It is the topmost child and lets every mouse
// event through to the widgets underneath.
class GlassBackground::BorderLayer final : public QWidget {
public:
    explicit BorderLayer(GlassBackground *owner)
        : QWidget(owner)
        , m_owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The card rectangle is in the owner's coordinates, so it is shifted by this layer's
        // position; the layer is placed at the owner's origin, which makes that shift zero.
        paintGlassBorder(p, m_owner->cardRect().translated(-pos()), m_owner->glassStyle());
    }

private:
    GlassBackground *m_owner;
};

GlassBackground::GlassBackground(const GlassStyle &style, QWidget *parent)
    : QWidget(parent)
    , m_style(style)
{
    m_border = new BorderLayer(this);
    m_border->setGeometry(rect());
}

void GlassBackground::setGlassStyle(const GlassStyle &style)
{
    if (style == m_style)
        return;
    m_style = style;
    update();
    m_border->update();
}

void GlassBackground::setShadows(GlassShadows shadows)
{
    if (shadows == m_shadows)
        return;
    m_shadows = shadows;
    update();
}

void GlassBackground::setFill(GlassFill fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    update();
}

QRectF GlassBackground::cardRect() const
{
    return QRectF(contentsRect());
}

QRegion GlassBackground::cardMask() const
{
    return glassCardMask(cardRect(), m_style.radius);
}

bool GlassBackground::event(QEvent *event)
{
    // Children added later would stack above the border; keep it on top.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
        auto *child = static_cast<QChildEvent *>(event)->child();
        // m_border is still null while the layer itself is being added in the constructor, and the
        // layer must not raise itself on its own arrival.
        if (m_border && child != m_border && child->isWidgetType())
            m_border->raise();
    }
    // cardRect follows contentsRect, so a margin change moves the card in both layers even without
    // a resize.
    if (event->type() == QEvent::ContentsRectChange) {
        update();
        m_border->update();
    }
    return QWidget::event(event);
}

void GlassBackground::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintGlassBackground(p, cardRect(), m_style, m_shadows, m_fill);
}

void GlassBackground::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_border->setGeometry(rect());
}
