/*
 * Adjusts how the desktop's own style draws menu items: section titles as small uppercase
 * captions, a bare check mark instead of indicator boxes, and destructive items in red. Each
 * item's role is stored as a property on its QAction; drawControl finds the action from the item's
 * rectangle, since the style option does not carry it, and chooses the title, plain or destructive
 * path. Titles come from that role or from a separator with text, as QMenu::addSection makes, and
 * sizeFromContents resizes only the latter. panelMenu pairs the shared instance with the dark
 * palette.
 */
#include "theme/MenuStyle.h"

#include "theme/SymbolIcon.h"
#include "theme/Theme.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {

constexpr const char *RoleProperty = "linnaroMenuRole";
constexpr qreal TitleFontSize = 10;
constexpr qreal TitleTracking = 1.1;
constexpr int TitlePaddingX = 10;
constexpr int TitlePaddingTop = 6;
constexpr int TitlePaddingBottom = 2;
// Where the desktop style puts its check indicator: a square at the item's left.
constexpr int MarkLeft = 7;
constexpr int MarkSide = 14;
const QColor DestructiveRed = QColor::fromRgbF(1.0f, 0.36f, 0.4f);

// The action drawn in `rect` of `menu`, when the style is drawing a menu.
const QAction *actionAt(const QWidget *widget, const QRect &rect)
{
    const auto *menu = qobject_cast<const QMenu *>(widget);
    if (!menu)
        return nullptr;
    // Returns the first action whose geometry equals the drawn rectangle; a rectangle that is no
    // item's matches none.
    for (const QAction *action : menu->actions()) {
        if (menu->actionGeometry(const_cast<QAction *>(action)) == rect)
            return action;
    }
    return nullptr;
}

QFont titleFont(const QFont &base)
{
    QFont font = base;
    font.setPointSizeF(Theme::font(TitleFontSize).pointSizeF());
    font.setWeight(QFont::DemiBold);
    font.setCapitalization(QFont::AllUppercase);
    font.setLetterSpacing(QFont::AbsoluteSpacing, TitleTracking);
    return font;
}

bool isTitle(const QStyleOptionMenuItem &item, const QAction *action)
{
    // A separator with text is a section title; one without text stays a plain line.
    if (item.menuItemType == QStyleOptionMenuItem::Separator)
        return !item.text.isEmpty();
    return action && MenuStyle::role(action) == MenuStyle::Role::Title;
}

} // namespace

// The base is a fresh instance of the application's style, so the proxy owns its own base rather
// than the application's style object.
MenuStyle::MenuStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{}

MenuStyle *MenuStyle::instance()
{
    static QPointer<MenuStyle> style;
    // The guarded pointer turns null once the application deletes the style, so a later call
    // builds a new one.
    if (!style) {
        style = new MenuStyle;
        style->setParent(qApp);
    }
    return style;
}

QMenu *MenuStyle::panelMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setPalette(Theme::darkPalette());
    menu->setStyle(instance());
    return menu;
}

void MenuStyle::setRole(QAction *action, Role role)
{
    action->setProperty(RoleProperty, int(role));
}

MenuStyle::Role MenuStyle::role(const QAction *action)
{
    // An action never given a role has no property; toInt then gives 0, which is Role::Normal.
    return Role(action->property(RoleProperty).toInt());
}

QColor MenuStyle::destructiveColour()
{
    return DestructiveRed;
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QAction *action = actionAt(widget, item->rect);
    if (isTitle(*item, action)) {
        drawTitle(option, painter);
        return;
    }
    QStyleOptionMenuItem plain = *item;
    // The base style would draw a box or a circle for every checkable item; draw the mark only.
    const bool checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
    plain.checkType = QStyleOptionMenuItem::NotCheckable;
    plain.checked = false;
    if (action && role(action) == Role::Destructive) {
        // All four text roles, so the item stays red whether the base style draws it with plain or
        // highlighted text.
        for (const QPalette::ColorRole colourRole :
             {QPalette::Text, QPalette::WindowText, QPalette::ButtonText,
              QPalette::HighlightedText})
            plain.palette.setColor(colourRole, DestructiveRed);
    }
    QProxyStyle::drawControl(element, &plain, painter, widget);
    if (checked)
        drawMark(&plain, painter);
}

void MenuStyle::drawTitle(const QStyleOption *option, QPainter *painter) const
{
    // drawControl has already checked the option's type with qstyleoption_cast before calling
    // this.
    const auto *item = static_cast<const QStyleOptionMenuItem *>(option);
    painter->save();
    painter->setFont(titleFont(item->font));
    // The secondary grey of the menu's palette, darkened or lightened as far as the menu it is
    // drawn on needs (a light desktop menu makes the grey unreadable).
    const QPalette &palette = option->palette;
    painter->setPen(Theme::readableOn(palette.color(QPalette::Disabled, QPalette::Text),
                                      palette.color(QPalette::Normal, QPalette::Text),
                                      palette.color(QPalette::Window)));
    const QRect area =
        option->rect.adjusted(TitlePaddingX, TitlePaddingTop, -TitlePaddingX, -TitlePaddingBottom);
    // Unclipped: the accent of a small capital ("UNITÉ") rises above the font's ascent.
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                      item->text.trimmed());
    painter->restore();
}

void MenuStyle::drawMark(const QStyleOption *option, QPainter *painter) const
{
    const QRect &rect = option->rect;
    // The mark is 14 pixels square, 7 in from the left and centred one pixel low: an item at top 0
    // and 24 high has centre y 11, so the mark spans 5 to 19.
    const QRectF mark(rect.left() + MarkLeft, rect.center().y() - MarkSide / 2.0 + 1, MarkSide,
                      MarkSide);
    const bool selected = option->state & State_Selected;
    // Follows the item's enabled and selected state, as the text beside it does.
    const QColor colour =
        option->palette.color(option->state & State_Enabled ? QPalette::Normal : QPalette::Disabled,
                              selected ? QPalette::HighlightedText : QPalette::Text);
    painter->save();
    SymbolIcon::paint(*painter, mark, QStringLiteral("checkmark"), colour, SymbolWeight::Bold);
    painter->restore();
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                  const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    // Only separators with text are resized; actions with the Title role keep the base style's
    // size.
    if (type == CT_MenuItem && item && item->menuItemType == QStyleOptionMenuItem::Separator &&
        !item->text.isEmpty()) {
        const QFontMetrics metrics(titleFont(item->font));
        // The text's width plus 10 on each side, and its line height plus 6 above and 2 below.
        return {metrics.horizontalAdvance(item->text) + 2 * TitlePaddingX,
                metrics.height() + TitlePaddingTop + TitlePaddingBottom};
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}
