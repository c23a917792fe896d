/*
 * Makes the final save at quit. run repeats the save until it succeeds or the asker gives up, and
 * prints each failure to stderr; askWithDialog is the asker used when someone is at the screen.
 */
#include "LastSave.h"

#include "store/HistoryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace LastSave {

bool run(HistoryStore &store, const Asker &ask)
{
    for (;;) {
        if (store.saveNow())
            return true;
        std::fprintf(stderr, "%s\n", qPrintable(sentence(store)));
        // With an empty asker the first failure ends the loop, so an unattended quit never waits
        // on the user.
        if (!ask || ask(sentence(store)) == Choice::QuitAnyway)
            return false;
    }
}

QString sentence(const HistoryStore &store)
{
    return QCoreApplication::translate("LastSave",
                                       "Linnaro couldn't save your latest changes to %1: %2.")
        .arg(QDir::toNativeSeparators(store.filePath()), store.saveProblem());
}

Choice askWithDialog(const QString &sentence)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("LastSave", "Quit Linnaro"),
                    sentence);
    box.setInformativeText(QCoreApplication::translate(
        "LastSave", "Quitting now loses the measurements and notes that "
                    "are not saved."));
    QPushButton *again = box.addButton(QCoreApplication::translate("LastSave", "Try Again"),
                                       QMessageBox::AcceptRole);
    box.addButton(QCoreApplication::translate("LastSave", "Quit Anyway"),
                  QMessageBox::DestructiveRole);
    box.setDefaultButton(again);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    // Any answer other than Try Again, including closing the box, counts as Quit Anyway.
    return box.clickedButton() == again ? Choice::TryAgain : Choice::QuitAnyway;
}

} // namespace LastSave
