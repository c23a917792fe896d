#pragma once

#include "store/HistoryExport.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class HistoryStore;
class QWidget;

// "Export History…": asks where to save (the desktop's file chooser where the session offers
// one, else Qt's save dialog; CSV or JSON), writes the whole
// history there atomically and says in one sentence when that failed. The dialog checks the name
// typed; when the extension added to it names a file that exists, replacing that is asked too.
class HistoryExporter : public QObject {
    Q_OBJECT
public:
    struct Choice {
        QString path;
        QString selectedFilter;
    };
    // Asks the user for a file; none when they cancel.
    using PathChooser = std::function<std::optional<Choice>(QWidget *parent, const QString &path)>;
    using ProblemReporter = std::function<void(QWidget *parent, const QString &sentence)>;
    // Asks whether to replace an existing file; true to replace.
    using ReplaceConfirmer = std::function<bool(QWidget *parent, const QString &question)>;

    explicit HistoryExporter(HistoryStore &store, QObject *parent = nullptr);

    // "Linnaro History.csv" in the Documents folder, or in the home folder without one.
    static QString suggestedPath();

    // The dialog, then the file. The dialog floats above the panels; parent may be null.
    void run(QWidget *parent);
    // Writes the history to path in the format its extension or the filter asks for (adding
    // the extension when it has none); none on success, else the sentence shown.
    std::optional<QString> exportTo(const QString &path, const QString &selectedFilter = {});

    // The folder the dialog opens in, remembered from the last export: given at start from
    // storage, and told to `changed` when the user picks another.
    void rememberFolder(const QString &folder, std::function<void(const QString &)> changed)
    {
        m_lastFolder = folder;
        m_lastFolderChanged = std::move(changed);
    }

    // Stand-ins for the dialogs, for tests.
    void setPathChooser(PathChooser chooser) { m_choose = std::move(chooser); }
    void setProblemReporter(ProblemReporter reporter) { m_report = std::move(reporter); }
    void setReplaceConfirmer(ReplaceConfirmer confirmer)
    {
        m_confirmReplace = std::move(confirmer);
    }

    // "“out.csv” already exists. Do you want to replace it?"
    static QString replaceQuestion(const QString &path);

private:
    HistoryStore &m_store;
    PathChooser m_choose;
    ProblemReporter m_report;
    ReplaceConfirmer m_confirmReplace;
    std::optional<QString> m_lastFolder;
    std::function<void(const QString &)> m_lastFolderChanged;
};
