/*
 * Runs the export: it works out a starting path, asks where to save, asks again before replacing a
 * file that only the added extension names, remembers the folder and writes the store's records,
 * showing a sentence when writing fails. The three questions go through std::function members that
 * the constructor sets to the helpers below and that the setters can swap. run remembers the
 * folder before calling exportTo, so the folder is kept even when the write fails.
 */
#include "HistoryExporter.h"

#include "platform/FileChooser.h"
#include "store/HistoryStore.h"
#include "theme/MenuStyle.h"
#include "theme/Theme.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimeZone>

namespace {

// The program's dialogs wear the panels' dark scheme, whatever the desktop's style is.
void dressDark(QWidget *dialog)
{
    dialog->setPalette(Theme::darkPalette());
    dialog->setStyle(MenuStyle::instance());
}

// Gives nothing when the dialog is cancelled or accepted with no file. Otherwise it gives the
// first selected file and the chosen filter, which formatFor weighs together with the path.
std::optional<HistoryExporter::Choice> askWithDialog(QWidget *parent, const QString &path)
{
    QFileDialog dialog(parent, HistoryExporter::tr("Export History"), path);
    // Qt's own dialog, so it takes the dark scheme; a desktop's native one would stay light.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dressDark(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({HistoryExport::csvFilter(), HistoryExport::jsonFilter()});
    dialog.selectFile(path);
    // The panels float above ordinary windows; the dialog must not open behind them.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return HistoryExporter::Choice{dialog.selectedFiles().constFirst(),
                                   dialog.selectedNameFilter()};
}

// The desktop's own chooser where the session offers one (it looks and remembers as the rest of
// the desktop does), else Qt's dialog in the panels' style.
std::optional<HistoryExporter::Choice> askDesktopOrDialog(QWidget *parent, const QString &path)
{
    const QList<FileChooser::Filter> filters = {
        {HistoryExport::csvFilter(), {QStringLiteral("*.csv")}},
        {HistoryExport::jsonFilter(), {QStringLiteral("*.json")}},
    };
    const FileChooser::SaveAnswer answer = FileChooser::askWhereToSave(
        parent, {QStringLiteral("Export History"), path, filters, HistoryExport::csvFilter()});
    switch (answer.outcome) {
    case FileChooser::SaveAnswer::Outcome::Chosen:
        return HistoryExporter::Choice{answer.path, answer.filter};
    case FileChooser::SaveAnswer::Outcome::Cancelled:
        return std::nullopt;
    // Qt's dialog opens only when the session has no desktop chooser, and it starts from the same
    // path. A cancel in the desktop chooser ends the export without a second dialog.
    case FileChooser::SaveAnswer::Outcome::Unavailable:
        break;
    }
    return askWithDialog(parent, path);
}

void tellWithMessageBox(QWidget *parent, const QString &sentence)
{
    QMessageBox box(QMessageBox::Warning, HistoryExporter::tr("Export History"), sentence,
                    QMessageBox::Ok, parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    dressDark(&box);
    box.exec();
}

// Cancel is the default button, so Enter does not replace; only a click on Replace returns true.
bool confirmWithMessageBox(QWidget *parent, const QString &question)
{
    QMessageBox box(QMessageBox::Warning, HistoryExporter::tr("Export History"), question,
                    QMessageBox::NoButton, parent);
    QPushButton *replace = box.addButton(HistoryExporter::tr("Replace"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    return box.clickedButton() == replace;
}

} // namespace

HistoryExporter::HistoryExporter(HistoryStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_choose(askDesktopOrDialog)
    , m_report(tellWithMessageBox)
    , m_confirmReplace(confirmWithMessageBox)
{}

QString HistoryExporter::replaceQuestion(const QString &path)
{
    return tr("“%1” already exists. Do you want to replace it?").arg(QFileInfo(path).fileName());
}

// Uses the Documents folder when the platform names one that exists, else the home folder; either
// way the file name is the default export name.
QString HistoryExporter::suggestedPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QLatin1String(HistoryExport::DefaultFileName));
}

void HistoryExporter::run(QWidget *parent)
{
    // The suggested file name stays even when the folder is swapped for the last one used.
    QString path = suggestedPath();
    // The folder chosen last time, while it is still there.
    if (m_lastFolder && !m_lastFolder->isEmpty() && QDir(*m_lastFolder).exists())
        path = QDir(*m_lastFolder).filePath(QFileInfo(path).fileName());
    const std::optional<Choice> choice = m_choose(parent, path);
    if (!choice || choice->path.isEmpty())
        return;
    // The dialog asked about the name as typed; the name written is the one with the extension.
    const QString written = HistoryExport::withExtension(
        choice->path, HistoryExport::formatFor(choice->path, choice->selectedFilter));
    const QFileInfo existing(written);
    // Asks only when adding the extension changed the name: "notes" typed with the CSV filter
    // becomes "notes.csv", while a typed "notes.csv" was already checked by the dialog. isSymLink
    // also catches a broken link, for which exists() is false. Declining writes nothing and
    // remembers nothing.
    if (written != choice->path && (existing.exists() || existing.isSymLink()) &&
        !m_confirmReplace(parent, replaceQuestion(written)))
        return;
    const QString folder = QFileInfo(choice->path).absolutePath();
    // The folder comes from the typed path; the callback hears only of a folder other than the one
    // remembered.
    if (m_lastFolderChanged && folder != m_lastFolder)
        m_lastFolderChanged(folder);
    m_lastFolder = folder;
    // exportTo gets the typed path and adds the extension itself, the same way as above, so the
    // file written is the one asked about.
    if (const std::optional<QString> problem = exportTo(choice->path, choice->selectedFilter))
        m_report(parent, *problem);
}

std::optional<QString> HistoryExporter::exportTo(const QString &path, const QString &selectedFilter)
{
    const HistoryExport::Format format = HistoryExport::formatFor(path, selectedFilter);
    // Blocks until the store has loaded, so the records are read only once loading is done.
    m_store.waitUntilLoaded();
    const QByteArray bytes =
        HistoryExport::encode(m_store.items(), format, QTimeZone::systemTimeZone());
    // Returns nothing on success, else the sentence run shows.
    return HistoryExport::writeFile(HistoryExport::withExtension(path, format), bytes);
}
