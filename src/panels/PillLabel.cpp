/*
 * Shows a pill that never takes input: it measures and paints through the shared Pill functions
 * and lets every mouse event pass to the widget underneath.
 */
#include "panels/PillLabel.h"

#include <QPainter>
#include <cmath>

PillLabel::PillLabel(const QString &text, const PillStyle &style, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_style(style)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PillLabel::setText(const QString &text)
{
    // An unchanged text skips the relayout and the repaint.
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

QSize PillLabel::sizeHint() const
{
    const QSizeF size = Pill::sizeFor(m_style, m_text);
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void PillLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Pill::paint(painter, rect(), m_style, m_text);
}
