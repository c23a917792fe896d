/*
 * Hosts one root widget in a layout with no margins and keeps the show-without-activating
 * attribute on itself and on its top-level window. event() applies it again whenever the view is
 * reparented or shown.
 */
#include "theme/FirstMouseHostingView.h"

#include <QEvent>
#include <QVBoxLayout>

FirstMouseHostingView::FirstMouseHostingView(QWidget *root, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    applyToWindow();
    setRootView(root);
}

void FirstMouseHostingView::setRootView(QWidget *root)
{
    if (root == m_root)
        return;
    // Deleting the old root also takes it out of the layout; the QPointer is already null if it
    // was deleted elsewhere.
    if (m_root)
        delete m_root.data();
    m_root = root;
    if (root)
        layout()->addWidget(root);
}

bool FirstMouseHostingView::event(QEvent *event)
{
    // The window is the one that matters; the view may be put into one after construction.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        applyToWindow();
    return QWidget::event(event);
}

void FirstMouseHostingView::applyToWindow()
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (QWidget *top = window(); top != this)
        top->setAttribute(Qt::WA_ShowWithoutActivating);
}
