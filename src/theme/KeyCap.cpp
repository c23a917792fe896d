/*
 * Measures and paints a key label on a small rounded cap, either as a fixed-size widget or through
 * static helpers for views that paint. The widget keeps only its text; its size, font and look
 * come from the static sizeFor, font and paint with the default form, so a hosted cap and a
 * painted one match.
 */
#include "theme/KeyCap.h"

#include "theme/ContinuousShape.h"
#include "theme/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace {

constexpr qreal kPaddingY = 1.5;
constexpr qreal kRadius = 4;
constexpr qreal kFillOpacity = 0.16;
constexpr qreal kDarkFillOpacity = 0.3;

} // namespace

KeyCap::KeyCap(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // This font() is the static cap font with the default form, which hides QWidget::font in this
    // class.
    setFont(font());
}

void KeyCap::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // The size hint depends on the text, so the layout must ask again.
    updateGeometry();
    update();
}

QSize KeyCap::sizeHint() const
{
    const QSizeF size = sizeFor(m_text);
    // Rounded up, so a cap 25.3 points wide gets 26 pixels and is not cut off.
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

QFont KeyCap::font(const Form &form)
{
    return Theme::font(form.fontSize, QFont::DemiBold, Theme::FontDesign::Monospaced);
}

QSizeF KeyCap::sizeFor(const QString &text, const Form &form)
{
    const QFontMetricsF metrics(font(form));
    return {metrics.horizontalAdvance(text) + 2 * form.paddingX, metrics.height() + 2 * kPaddingY};
}

void KeyCap::paint(QPainter &painter, const QRectF &cap, const QString &text,
                   const QColor &textColour, const Form &form)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = form.darkFill ? Theme::withOpacity(Qt::black, kDarkFillOpacity)
                                      : Theme::white(kFillOpacity);
    painter.fillPath(ContinuousShape::roundedRect(cap, kRadius), fill);
    painter.setFont(font(form));
    painter.setPen(textColour);
    painter.drawText(cap, Qt::AlignCenter, text);
    painter.restore();
}

void KeyCap::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QSizeF size = sizeFor(m_text);
    // Centred in whatever room the layout gives, never stretched.
    const QRectF cap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    paint(p, cap, m_text, palette().color(foregroundRole()));
}
