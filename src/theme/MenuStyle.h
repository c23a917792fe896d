#pragma once

#include <QProxyStyle>

class QAction;
class QMenu;

// How the program's menus draw on top of the desktop's own style: a check mark only beside a
// chosen item (never an empty box or circle beside the others), section titles set apart as
// small secondary captions, and destructive items (such as "Delete") in red.
class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    enum class Role { Normal, Title, Destructive };
    // Stored on the action; titles may also be made with QMenu::addSection.
    static void setRole(QAction *action, Role role);
    static Role role(const QAction *action);

    // The one instance, owned by the application object.
    static MenuStyle *instance();
    // A menu opened from the dark panels: their dark palette and this style.
    static QMenu *panelMenu(QWidget *parent = nullptr);

    // The red of a destructive item.
    static QColor destructiveColour();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;

private:
    MenuStyle();
    void drawTitle(const QStyleOption *option, QPainter *painter) const;
    void drawMark(const QStyleOption *option, QPainter *painter) const;
};
