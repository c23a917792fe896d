#pragma once

#include "theme/PaintedControls.h"

#include <QAccessibleWidget>
#include <QHash>

// The accessible interface of a widget that implements PaintedControls: its painted controls
// come first among its children, then its child widgets (a line edit laid over a painted field).
class PaintedControlsAccessible : public QAccessibleWidget {
public:
    PaintedControlsAccessible(QWidget *widget, PaintedControls &controls, QAccessible::Role role);
    ~PaintedControlsAccessible() override;

    // Installs the factory that gives every PaintedControls widget this interface (once).
    static void install();
    // The controls changed in number or order: interfaces handed out before are dropped.
    static void controlsChanged(QWidget *widget);
    // The painted control at the path took the keyboard focus.
    static void focusMoved(QWidget *widget, const QList<int> &path);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // For the controls' own interfaces.
    QWidget *ownerWidget() const { return widget(); }
    QList<PaintedControl> controls() const { return m_controls.paintedControls(); }
    void press(const QList<int> &path) { m_controls.pressPaintedControl(path); }
    QAccessibleInterface *controlInterface(const QList<int> &path) const;
    int paintedCount(const QList<int> &parentPath) const;

private:
    void dropControls();

    PaintedControls &m_controls;
    mutable QHash<QList<int>, QAccessible::Id> m_children;
};
