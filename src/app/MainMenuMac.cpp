#include "MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QTextEdit>

namespace {
// Runs an edit action on whatever text field has the focus, as the first responder would.
void onFocusedField(void (QLineEdit::*lineAction)(), void (QTextEdit::*textAction)())
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(focus))
        (line->*lineAction)();
    else if (auto *text = qobject_cast<QTextEdit *>(focus))
        (text->*textAction)();
}

void addEditItem(QMenu *menu, const QString &title, QKeySequence::StandardKey key,
                 void (QLineEdit::*lineAction)(), void (QTextEdit::*textAction)())
{
    QAction *item = menu->addAction(title);
    item->setShortcut(key);
    // An edit command, never one of the application menu's own items.
    item->setMenuRole(QAction::NoRole);
    QObject::connect(item, &QAction::triggered,
                     [lineAction, textAction] { onFocusedField(lineAction, textAction); });
}
} // namespace

void MainMenu::install()
{
    // The application menu is Qt's own: it already holds "Hide Linnaro" (⌘H, sent to the
    // application as hide:) and "Quit Linnaro" (⌘Q, terminate:), beside the system's Services,
    // Hide Others and Show All. Adding them here would show each twice.
    // A menu bar without a parent is the application's main menu; it lives for the run.
    auto *bar = new QMenuBar(nullptr);
    QMenu *edit = bar->addMenu(QStringLiteral("Edit"));
    addEditItem(edit, QStringLiteral("Cut"), QKeySequence::Cut, &QLineEdit::cut, &QTextEdit::cut);
    addEditItem(edit, QStringLiteral("Copy"), QKeySequence::Copy, &QLineEdit::copy,
                &QTextEdit::copy);
    addEditItem(edit, QStringLiteral("Paste"), QKeySequence::Paste, &QLineEdit::paste,
                &QTextEdit::paste);
    addEditItem(edit, QStringLiteral("Select All"), QKeySequence::SelectAll, &QLineEdit::selectAll,
                &QTextEdit::selectAll);
}
