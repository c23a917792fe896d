/*
 * Builds the shared pieces of a panel page: labels and titles whose text passes through
 * DesktopWords::display and which let presses fall through, wrapping body paragraphs, a one-point
 * divider, margin-free row and column layouts, and the easing curve for page animations. Fonts and
 * colours come from Theme, so callers pass only text, size and spacing.
 */
#include "panels/PageParts.h"

#include "panels/WrappingText.h"
#include "platform/DesktopWords.h"
#include "theme/Theme.h"
#include "theme/Tween.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QFontMetrics>
#include <QLabel>

namespace {

// Paints a flat fill over its whole rectangle.
class Hairline final : public QWidget {
public:
    Hairline(const QColor &colour, QWidget *parent)
        : QWidget(parent)
    {
        // A fixed 1-point height with an expanding horizontal policy makes the line span whatever
        // width its layout hands it.
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Auto-fill paints the palette's Window colour over the whole rectangle, so the class
        // needs no paintEvent.
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, colour);
        setPalette(palette);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

} // namespace

namespace PageParts {

QLabel *label(const QString &text, const QFont &font, const QColor &colour, QWidget *parent)
{
    auto *result = new QLabel(DesktopWords::display(text), parent);
    result->setFont(font);
    // Room for an accent that rises above the font's ascent on a small capital ("À").
    const QFontMetrics metrics(font);
    // The bounding box's top is negative above the baseline, so adding the ascent leaves how far
    // the glyphs rise past it: a top of -15 with an ascent of 13 gives a 2-point top margin.
    const int above = -metrics.boundingRect(result->text()).top() - metrics.ascent();
    if (above > 0)
        result->setContentsMargins(0, above, 0, 0);
    QPalette palette = result->palette();
    palette.setColor(QPalette::WindowText, colour);
    result->setPalette(palette);
    // Transparent to the mouse, so a press on the text reaches the widget beneath it.
    result->setAttribute(Qt::WA_TransparentForMouseEvents);
    return result;
}

QLabel *title(const QString &text, qreal size, QWidget *parent)
{
    QLabel *result = label(text, Theme::font(size, QFont::DemiBold), Theme::primaryText(), parent);
    // A long title (German has the longest words) takes a second line rather than widening the
    // page past its frame.
    result->setWordWrap(true);
    return result;
}

WrappingText *body(const QString &text, qreal size, qreal lineSpacing, QWidget *parent)
{
    return new WrappingText(DesktopWords::display(text), Theme::font(size), Theme::secondaryText(),
                            lineSpacing, parent);
}

QWidget *divider(qreal opacity, QWidget *parent)
{
    return new Hairline(Theme::white(opacity), parent);
}

QBoxLayout *column(int spacing)
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QBoxLayout *row(int spacing)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QEasingCurve easeOut()
{
    QEasingCurve curve;
    curve.setCustomType(&Tween::easeOutAt);
    return curve;
}

} // namespace PageParts
