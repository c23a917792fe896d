#include "HistoryExporter.h"

#include "store/HistoryStore.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimeZone>

namespace {

std::optional<HistoryExporter::Choice> askWithDialog(QWidget *parent, const QString &path)
{
    QFileDialog dialog(parent, QStringLiteral("Export History"), path);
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

void tellWithMessageBox(QWidget *parent, const QString &sentence)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Export History"), sentence,
                    QMessageBox::Ok, parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace

HistoryExporter::HistoryExporter(HistoryStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_choose(askWithDialog)
    , m_report(tellWithMessageBox)
{}

QString HistoryExporter::suggestedPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QLatin1String(HistoryExport::DefaultFileName));
}

void HistoryExporter::run(QWidget *parent)
{
    const std::optional<Choice> choice = m_choose(parent, suggestedPath());
    if (!choice || choice->path.isEmpty())
        return;
    if (const std::optional<QString> problem = exportTo(choice->path, choice->selectedFilter))
        m_report(parent, *problem);
}

std::optional<QString> HistoryExporter::exportTo(const QString &path, const QString &selectedFilter)
{
    const HistoryExport::Format format = HistoryExport::formatFor(path, selectedFilter);
    m_store.waitUntilLoaded();
    const QByteArray bytes =
        HistoryExport::encode(m_store.items(), format, QTimeZone::systemTimeZone());
    return HistoryExport::writeFile(HistoryExport::withExtension(path, format), bytes);
}
