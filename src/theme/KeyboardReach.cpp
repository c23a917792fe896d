/*
 * Gives buttons keyboard reach and draws a focus ring for a window. button() makes a button
 * reachable by Tab alone and installs one shared filter that turns Return or Enter into a click.
 * showFocusIn adds a hidden ring child to the window, which follows the application's focus
 * changes and frames the focused control when it qualifies.
 */
#include "KeyboardReach.h"

#include "theme/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr int RingWidth = 2;
constexpr int RingGap = 2;
constexpr qreal RingOpacity = 0.9;

class ReturnPresses final : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        // Keypad Enter carries the keypad modifier, so that one is ignored; any other modifier,
        // such as Shift, leaves the key to the button.
        if (!enter || !button || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        button->animateClick();
        // Consumed, so the button does not also handle the key.
        return true;
    }
};

// A ring drawn above the control in focus; it never takes the mouse.
class FocusRing final : public QWidget {
public:
    explicit FocusRing(QWidget *window)
        : QWidget(window)
    {
        setObjectName(QStringLiteral("linnaroFocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget *, QWidget *now) { follow(now); });
    }

    void follow(QWidget *focused)
    {
        const bool shown = focused && focused->window() == window() && focused->isVisible() &&
                           !qobject_cast<QLineEdit *>(focused) &&
                           !focused->property(KeyboardReach::PaintsOwnFocusProperty).toBool() &&
                           focused->focusPolicy() != Qt::ClickFocus;
        // Focus in another window, on a hidden widget, a line edit, a self-drawing widget or a
        // click-only control hides the ring.
        if (!shown) {
            hide();
            return;
        }
        // A 24 x 24 button gives a 32 x 32 ring widget: 2 for the pen and 2 for the gap on each
        // side.
        const int margin = RingWidth + RingGap;
        setGeometry(QRect(focused->mapTo(window(), QPoint(0, 0)), focused->size())
                        .adjusted(-margin, -margin, margin, margin));
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::withOpacity(Theme::cyan(), RingOpacity), RingWidth));
        // Inset by half the pen's width so the 2-pixel stroke stays inside the widget; a radius of
        // half the shorter side makes a pill.
        const QRectF ring = QRectF(rect()).adjusted(1, 1, -1, -1);
        const qreal radius = std::min(ring.width(), ring.height()) / 2;
        painter.drawRoundedRect(ring, radius, radius);
    }
};

} // namespace

void KeyboardReach::button(QAbstractButton *button)
{
    static ReturnPresses presses;
    // Tab focus only, so a click never moves the keyboard to the button.
    button->setFocusPolicy(Qt::TabFocus);
    button->installEventFilter(&presses);
}

void KeyboardReach::showFocusIn(QWidget *window)
{
    // A second call for the same window finds the existing ring and creates none.
    if (!window->findChild<QWidget *>(QStringLiteral("linnaroFocusRing"),
                                      Qt::FindDirectChildrenOnly))
        new FocusRing(window);
}
