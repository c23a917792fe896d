/*
 * Draws a paragraph by laying it out with QTextLayout at a given width and painting each line
 * itself. layoutFor is the single source of the line breaks and the total height; heightForWidth,
 * the size hints and paintEvent all call it, so the height the layout grants matches the lines
 * drawn.
 */
#include "panels/WrappingText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace {
// Width asked for before the layout hands out the real width.
constexpr int kPreferredWidth = 420;
} // namespace

WrappingText::WrappingText(const QString &text, const QFont &font, const QColor &colour,
                           qreal lineSpacing, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_font(font)
    , m_colour(colour)
    , m_lineSpacing(lineSpacing)
{
    // Fixed vertical policy with height-for-width: the layout chooses the width first, then asks
    // heightForWidth for the exact height.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Painted text: a screen reader reads it by this name.
    setAccessibleName(text);
}

void WrappingText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void WrappingText::setTextStyle(const QFont &font, const QColor &colour)
{
    m_font = font;
    m_colour = colour;
    updateGeometry();
    update();
}

WrappingText::Layout WrappingText::layoutFor(qreal width) const
{
    Layout result;
    QTextLayout layout(m_text, m_font);
    QTextOption option;
    // Breaks at word boundaries, and inside a word only when that word alone is wider than the
    // line, so no text is cut off.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const qreal lineHeight = QFontMetricsF(m_font).height();
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Clamped so that a zero or negative width still gets a positive line width.
        line.setLineWidth(std::max<qreal>(1, width));
        result.lines.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    const int count = int(result.lines.size());
    result.height = count * lineHeight + std::max(0, count - 1) * m_lineSpacing;
    return result;
}

int WrappingText::heightForWidth(int width) const
{
    return int(std::ceil(layoutFor(width).height));
}

QSize WrappingText::sizeHint() const
{
    // The natural single-line width plus one pixel, capped at the preferred width, so a long
    // paragraph asks to wrap rather than to be as wide as its text.
    const int natural = int(std::ceil(QFontMetricsF(m_font).horizontalAdvance(m_text))) + 1;
    const int width = std::min(natural, kPreferredWidth);
    return {width, heightForWidth(width)};
}

QSize WrappingText::minimumSizeHint() const
{
    // A minimum width of 0 lets the layout narrow the widget; the height uses the current width
    // once there is one, else the preferred width.
    return {0, heightForWidth(width() > 0 ? width() : kPreferredWidth)};
}

void WrappingText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(m_colour);
    const QFontMetricsF metrics(m_font);
    qreal y = 0;
    for (const auto &[start, length] : layoutFor(width()).lines) {
        // Trimmed so that the space a line ends on at a wrap is not drawn.
        const QString line = m_text.mid(start, length).trimmed();
        painter.drawText(QPointF(0, y + metrics.ascent()), line);
        // Each baseline sits one ascent below its line's top, and lines advance by the font height
        // plus the spacing, which matches the height layoutFor reports.
        y += metrics.height() + m_lineSpacing;
    }
}
