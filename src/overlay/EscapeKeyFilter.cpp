#include "overlay/EscapeKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

EscapeKeyFilter::EscapeKeyFilter(std::function<void()> onEscape, QObject *parent)
    : QObject(parent)
    , m_onEscape(std::move(onEscape))
{}

bool EscapeKeyFilter::isTextField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget);
}

bool EscapeKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    if (!m_enabled || event->type() != QEvent::KeyPress)
        return false;
    if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return false;
    // An open menu (the tray's, the gear's) closes on Esc as usual.
    if (QApplication::activePopupWidget())
        return false;
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (widget->property(HandlesEscapeProperty).toBool())
            return false;
    }
    // A press reaches the window first and is swallowed there, so it is handled only once.
    if (QWidget *focus = QApplication::focusWidget(); isTextField(focus)) {
        // Losing focus ends the editing (an item editor commits its note).
        focus->clearFocus();
        return true;
    }
    if (m_onEscape)
        m_onEscape();
    return true;
}
