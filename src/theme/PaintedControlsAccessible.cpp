/*
 * Exposes the controls a PaintedControls widget paints as accessible children, each addressed by
 * an index path. The factory installed by install() builds a PaintedControlsAccessible for each
 * widget that is both a QWidget and a PaintedControls. That interface creates a
 * PaintedControlAccessible for a path on first request, registers it with QAccessible and keeps
 * its id in m_children, so the same path always yields the same pointer. A control interface
 * stores only its owner and path and re-reads the widget's controls on every query, and pressing
 * it calls back into the widget. controlsChanged must follow any change in the number or order of
 * controls, so cached interfaces are dropped and clients are told to re-read.
 */
#include "PaintedControlsAccessible.h"

#include <QWidget>
#include <optional>

namespace {

// Walks the path one level per index and returns a copy of the control found. For example, {1, 0}
// gives controls[1].children[0]. An out-of-range index gives nullopt, and so does an empty path,
// because `found` stays null.
std::optional<PaintedControl> controlAt(const QList<PaintedControl> &controls,
                                        const QList<int> &path)
{
    const QList<PaintedControl> *level = &controls;
    const PaintedControl *found = nullptr;
    for (const int index : path) {
        if (index < 0 || index >= level->size())
            return std::nullopt;
        found = &level->at(index);
        level = &found->children;
    }
    if (!found)
        return std::nullopt;
    return *found;
}

// One painted control: what it is called, where it is, and a press action.
class PaintedControlAccessible final : public QAccessibleInterface,
                                       public QAccessibleActionInterface {
public:
    PaintedControlAccessible(const PaintedControlsAccessible *owner, QList<int> path)
        : m_owner(owner)
        , m_path(std::move(path))
    {}

    // A control stays valid only while its path still resolves, so an interface kept after the
    // controls shrink reports itself invalid instead of describing another control.
    bool isValid() const override { return m_owner->isValid() && current().has_value(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_owner->window(); }
    QAccessibleInterface *parent() const override
    {
        // A one-index path is a top-level control, whose parent is the widget's interface. A
        // deeper path drops its last index, so {2, 1} has {2} as its parent.
        if (m_path.size() == 1)
            return const_cast<PaintedControlsAccessible *>(m_owner);
        return m_owner->controlInterface(m_path.first(m_path.size() - 1));
    }
    int childCount() const override { return m_owner->paintedCount(m_path); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return m_owner->controlInterface(m_path + QList<int>{index});
    }
    // Pointer comparison works because controlInterface hands out the cached, registered interface
    // for each path.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child)
                return i;
        }
        return -1;
    }
    // The point is in screen coordinates, because rect() maps each control to global coordinates.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface *candidate = child(i);
            if (candidate->rect().contains(x, y))
                return candidate;
        }
        return nullptr;
    }
    // Focus on nested controls is reported by the owner's focusChild.
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        const auto control = current();
        if (!control)
            return {};
        if (kind == QAccessible::Name)
            return control->name;
        if (kind == QAccessible::Value)
            return control->value;
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        const auto control = current();
        const QWidget *widget = m_owner->ownerWidget();
        if (!control || !widget)
            return {};
        // The control's rectangle is stored in widget coordinates, so its top-left corner is
        // mapped to the screen and its size is kept.
        return QRect(widget->mapToGlobal(control->rect.topLeft()), control->rect.size());
    }
    QAccessible::Role role() const override
    {
        const auto control = current();
        return control ? control->role : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const auto control = current();
        if (!control) {
            state.invalid = true;
            return state;
        }
        state.invisible = control->rect.isEmpty();
        state.focusable = control->pressable;
        state.focused = control->focused;
        state.editable = control->role == QAccessible::EditableText;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        const auto control = current();
        return control && control->pressable ? QStringList{pressAction()} : QStringList{};
    }
    // actionNames is checked again so that a control which has stopped being pressable ignores the
    // press. The owner is stored as const, hence the const_cast.
    void doAction(const QString &action) override
    {
        if (action == pressAction() && actionNames().contains(action))
            const_cast<PaintedControlsAccessible *>(m_owner)->press(m_path);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Each query calls paintedControls() again, so the answers follow the widget's current state
    // at the cost of rebuilding the list.
    std::optional<PaintedControl> current() const { return controlAt(m_owner->controls(), m_path); }

    const PaintedControlsAccessible *m_owner;
    QList<int> m_path;
};

// The class name is ignored, so only the object's types decide. Item views keep the List role, and
// other widgets are reported as Client.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    auto *controls = dynamic_cast<PaintedControls *>(object);
    if (!widget || !controls)
        return nullptr;
    const QAccessible::Role role =
        widget->inherits("QAbstractItemView") ? QAccessible::List : QAccessible::Client;
    return new PaintedControlsAccessible(widget, *controls, role);
}

PaintedControlsAccessible *interfaceOf(QWidget *widget)
{
    // Returns null while no assistive technology is active, so controlsChanged and focusMoved cost
    // nothing then. The dynamic_cast skips widgets whose interface came from another factory.
    if (!QAccessible::isActive() || !widget)
        return nullptr;
    return dynamic_cast<PaintedControlsAccessible *>(QAccessible::queryAccessibleInterface(widget));
}

} // namespace

PaintedControlsAccessible::PaintedControlsAccessible(QWidget *widget, PaintedControls &controls,
                                                     QAccessible::Role role)
    : QAccessibleWidget(widget, role)
    , m_controls(controls)
{}

PaintedControlsAccessible::~PaintedControlsAccessible()
{
    // The registered control interfaces hold a raw pointer to this owner, so they are deleted
    // along with it.
    dropControls();
}

void PaintedControlsAccessible::install()
{
    // The static initializer runs once, so repeated install() calls do not install the factory
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void PaintedControlsAccessible::controlsChanged(QWidget *widget)
{
    if (PaintedControlsAccessible *accessible = interfaceOf(widget)) {
        // Old interfaces are dropped before the reorder event, so clients that query in response
        // get fresh interfaces for the new paths.
        accessible->dropControls();
        QAccessibleEvent event(widget, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void PaintedControlsAccessible::focusMoved(QWidget *widget, const QList<int> &path)
{
    if (PaintedControlsAccessible *accessible = interfaceOf(widget)) {
        // When the path no longer resolves, no focus event is sent.
        if (QAccessibleInterface *control = accessible->controlInterface(path)) {
            QAccessibleEvent event(control, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void PaintedControlsAccessible::dropControls()
{
    for (const QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
    m_children.clear();
}

int PaintedControlsAccessible::paintedCount(const QList<int> &parentPath) const
{
    // An empty parent path means the top level. A path that does not resolve counts 0 children.
    if (parentPath.isEmpty())
        return int(controls().size());
    const auto control = controlAt(controls(), parentPath);
    return control ? int(control->children.size()) : 0;
}

QAccessibleInterface *PaintedControlsAccessible::controlInterface(const QList<int> &path) const
{
    // Nothing is created for a path that names no control. m_children is mutable so that this
    // const lookup can cache.
    if (!controlAt(controls(), path))
        return nullptr;
    if (const auto found = m_children.constFind(path); found != m_children.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto *control = new PaintedControlAccessible(this, path);
    m_children.insert(path, QAccessible::registerAccessibleInterface(control));
    return control;
}

int PaintedControlsAccessible::childCount() const
{
    return paintedCount({}) + QAccessibleWidget::childCount();
}

QAccessibleInterface *PaintedControlsAccessible::child(int index) const
{
    const int painted = paintedCount({});
    // Painted controls come first. With 2 painted controls, index 3 is widget child 1, and a
    // negative index gives null.
    if (index < painted)
        return index < 0 ? nullptr : controlInterface({index});
    return QAccessibleWidget::child(index - painted);
}

int PaintedControlsAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const int painted = paintedCount({});
    for (int i = 0; i < painted; ++i) {
        if (controlInterface({i}) == child)
            return i;
    }
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    // Widget children are shifted past the painted ones, so with 2 painted controls widget child 0
    // is reported as index 2.
    return widgetIndex < 0 ? -1 : painted + widgetIndex;
}

QAccessibleInterface *PaintedControlsAccessible::childAt(int x, int y) const
{
    // The first hit in child order wins, so a painted control takes precedence over a child widget
    // that overlaps it.
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface *candidate = child(i);
        if (candidate && candidate->rect().contains(x, y))
            return candidate;
    }
    return nullptr;
}

QAccessibleInterface *PaintedControlsAccessible::focusChild() const
{
    // Only two levels are searched, on one copy of the list. With no painted control focused, the
    // answer falls back to the widget's own focus child, such as an overlaid line edit.
    const QList<PaintedControl> all = controls();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].focused)
            return controlInterface({i});
        for (int j = 0; j < all[i].children.size(); ++j) {
            if (all[i].children[j].focused)
                return controlInterface({i, j});
        }
    }
    return QAccessibleWidget::focusChild();
}
