/*
 * Shows one symbol at a fixed size, taken from the icon box for the given font size and rounded up
 * to whole pixels, and leaves the drawing to SymbolIcon. It takes no mouse events, so clicks pass
 * through.
 */
#include "onboarding/SymbolView.h"

#include <QPainter>
#include <cmath>

SymbolView::SymbolView(const QString &symbol, qreal pointSize, const QColor &colour,
                       SymbolWeight weight, QWidget *parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_colour(colour)
    , m_weight(weight)
{
    const QSizeF box = SymbolIcon::boxForFontSize(pointSize);
    setFixedSize(int(std::ceil(box.width())), int(std::ceil(box.height())));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    SymbolIcon::paint(painter, rect(), m_symbol, m_colour, m_weight);
}
