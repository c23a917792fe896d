#include "MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QTextEdit>
#include <functional>

namespace {
using LineAction = std::function<void(QLineEdit &)>;
using TextAction = std::function<void(QTextEdit &)>;

// Runs an edit action on whatever text field has the focus, as the first responder would.
void onFocusedField(const LineAction &lineAction, const TextAction &textAction)
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(focus))
        lineAction(*line);
    else if (auto *text = qobject_cast<QTextEdit *>(focus))
        textAction(*text);
}

void addEditItem(QMenu *menu, const QString &title, QKeySequence::StandardKey key,
                 LineAction lineAction, TextAction textAction)
{
    QAction *item = menu->addAction(title);
    item->setShortcut(key);
    // An edit command, never one of the application menu's own items.
    item->setMenuRole(QAction::NoRole);
    QObject::connect(item, &QAction::triggered,
                     [lineAction = std::move(lineAction), textAction = std::move(textAction)] {
                         onFocusedField(lineAction, textAction);
                     });
}
} // namespace

void MainMenu::install()
{
    // The application menu is Qt's own: it already holds "Hide Linnaro" (⌘H, sent to the
    // application as hide:) and "Quit Linnaro" (⌘Q, terminate:), beside the system's Services,
    // Hide Others and Show All. Adding them here would show each twice.
    // A menu bar without a parent is the application's main menu; it lives for the run.
    auto *bar = new QMenuBar(nullptr);
    QMenu *edit = bar->addMenu(QCoreApplication::translate("MainMenu", "Edit"));
    addEditItem(
        edit, QCoreApplication::translate("MainMenu", "Cut"), QKeySequence::Cut,
        [](QLineEdit &line) { line.cut(); }, [](QTextEdit &text) { text.cut(); });
    addEditItem(
        edit, QCoreApplication::translate("MainMenu", "Copy"), QKeySequence::Copy,
        [](QLineEdit &line) { line.copy(); }, [](QTextEdit &text) { text.copy(); });
    addEditItem(
        edit, QCoreApplication::translate("MainMenu", "Paste"), QKeySequence::Paste,
        [](QLineEdit &line) { line.paste(); }, [](QTextEdit &text) { text.paste(); });
    addEditItem(
        edit, QCoreApplication::translate("MainMenu", "Select All"), QKeySequence::SelectAll,
        [](QLineEdit &line) { line.selectAll(); }, [](QTextEdit &text) { text.selectAll(); });
}
