/*
 * Builds real QMenus, either a plain one given MenuStyle::instance() or MenuStyle::panelMenu().
 * Each is grabbed as an image and inspected item by item through actionGeometry. `markPixels`
 * finds check marks by counting pixels in the item's left column that differ from a background
 * sample taken near the item's right edge. The titles test measures the contrast ratio of the
 * darkest title pixel against the menu background.
 */
#include "Rendering.h"

#include "theme/MenuStyle.h"
#include "theme/Theme.h"

#include <QActionGroup>
#include <QMenu>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The menu as it draws itself.
QImage rendered(QMenu &menu)
{
    // Sizing first makes the grab and actionGeometry cover every added action.
    menu.adjustSize();
    return menu.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Pixels in the check column of an item that differ from the item's own background.
int markPixels(QMenu &menu, const QImage &image, QAction *action)
{
    const QRect item = menu.actionGeometry(action);
    // The background is sampled 2 pixels in from the item's right edge at its vertical centre,
    // where no text or mark is drawn.
    const QColor background = image.pixelColor(item.right() - 2, item.center().y());
    // The check column is 20 pixels wide, starting 4 in from the item's left and inset 2 at the
    // top and bottom.
    const QRect column(item.left() + 4, item.top() + 2, 20, item.height() - 4);
    // A pixel counts as a mark when any channel differs from the background by more than 40.
    return Rendering::count(image.copy(column),
                            [&](const QColor &c) { return !Rendering::near(c, background, 40); });
}

} // namespace

TEST(MenuStyle, OnlyChosenItemsCarryAMarkInLightAndDarkMenus)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // The unique_ptr owns the menu. The action group below is parented to it and goes with it.
        std::unique_ptr<QMenu> menu(dark ? MenuStyle::panelMenu() : new QMenu);
        // Only the plain light menu is given the style here.
        if (!dark)
            menu->setStyle(MenuStyle::instance());
        auto *group = new QActionGroup(menu.get());
        QList<QAction *> exclusive;
        for (const char *title : {"Points (pt)", "Pixels (px)"}) {
            QAction *action = menu->addAction(QString::fromLatin1(title));
            action->setCheckable(true);
            group->addAction(action);
            exclusive << action;
        }
        // Only the second exclusive item is chosen. The first must show no mark at all, not even
        // an empty radio circle.
        exclusive[1]->setChecked(true);
        QAction *on = menu->addAction(QStringLiteral("Launch at login"));
        on->setCheckable(true);
        on->setChecked(true);
        QAction *off = menu->addAction(QStringLiteral("Show in taskbar"));
        off->setCheckable(true);

        const QImage image = rendered(*menu);
        // Unchosen items, exclusive or not, must leave the column at their background. Chosen ones
        // need more than 5 differing pixels.
        EXPECT_EQ(markPixels(*menu, image, exclusive[0]), 0) << "no empty circle";
        EXPECT_GT(markPixels(*menu, image, exclusive[1]), 5);
        EXPECT_GT(markPixels(*menu, image, on), 5);
        EXPECT_EQ(markPixels(*menu, image, off), 0) << "no empty box";
    }
}

TEST(MenuStyle, TitlesStandApartAndDestructiveItemsAreRed)
{
    std::unique_ptr<QMenu> menu(MenuStyle::panelMenu());
    QAction *title = menu->addSection(QStringLiteral("Count in"));
    QAction *plain = menu->addAction(QStringLiteral("Copy 240pt"));
    QAction *remove = menu->addAction(QStringLiteral("Delete"));
    MenuStyle::setRole(remove, MenuStyle::Role::Destructive);
    const QImage image = rendered(*menu);

    // Each count covers only the pixels inside the action's own rectangle.
    const auto inItem = [&](QAction *action, const std::function<bool(const QColor &)> &match) {
        return Rendering::count(image.copy(menu->actionGeometry(action)), match);
    };
    // Red means red above 180 with green below 140, which plain light text cannot meet.
    const auto red = [](const QColor &c) { return c.red() > 180 && c.green() < 140; };
    const auto bright = [](const QColor &c) { return c.lightness() > 170; };
    EXPECT_GT(inItem(remove, red), 10);
    EXPECT_EQ(inItem(plain, red), 0);
    EXPECT_GT(inItem(plain, bright), 10);
    // A title is dim text and no line: nothing in it is as bright as an item's text.
    EXPECT_EQ(inItem(title, bright), 0);
    // The title's text is still present: it has pixels lighter than 80, just none above 170.
    EXPECT_GT(inItem(title, [](const QColor &c) { return c.lightness() > 80; }), 10);
    // The panels' dark scheme behind it all.
    EXPECT_LT(Theme::relativeLuminance(image.pixelColor(menu->actionGeometry(plain).right() - 2,
                                                        menu->actionGeometry(plain).center().y())),
              0.05);
}

// A desktop whose menus are light gives its titles a pale grey (#BEBEBE on white, 1.9:1); the
// title is drawn darker until it keeps 4.5:1 on the menu.
TEST(MenuStyle, TitlesReadOnALightDesktopMenu)
{
    QMenu menu;
    menu.setStyle(MenuStyle::instance());
    QPalette light = menu.palette();
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    // The disabled text colour is the pale title grey that the style has to correct.
    light.setColor(QPalette::Disabled, QPalette::Text, QColor(0xBE, 0xBE, 0xBE));
    menu.setPalette(light);
    QAction *title = menu.addSection(QStringLiteral("Count in"));
    menu.addAction(QStringLiteral("Points (pt)"));
    const QImage image = rendered(menu).copy(menu.actionGeometry(title));
    const QColor background = image.pixelColor(image.width() - 2, image.height() / 2);
    // Relative luminance never exceeds 1, so the first pixel always lowers this starting value.
    qreal darkest = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, Theme::relativeLuminance(image.pixelColor(x, y)));
    }
    // This is the contrast ratio (lighter + 0.05) / (darker + 0.05). On white (luminance 1), the
    // darkest title pixel must be at most 1.05 / 4.5 − 0.05 ≈ 0.183.
    EXPECT_GE((Theme::relativeLuminance(background) + 0.05) / (darkest + 0.05), 4.5);
}
