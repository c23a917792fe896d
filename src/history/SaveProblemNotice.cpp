/*
 * Shows one line about save or read problems, gathered from the history store and the settings.
 * refresh() runs once at construction and again on each of four store and settings signals. It
 * reads the current facts, turns them into a sentence with sentence(), and shows the widget only
 * while that sentence is non-empty. paintEvent() draws the sentence, elided, on a tinted strip.
 */
#include "SaveProblemNotice.h"

#include "store/HistoryStore.h"
#include "store/Settings.h"
#include "theme/Theme.h"

#include <QFileInfo>
#include <QPainter>

namespace {

constexpr qreal FontSize = 11;
constexpr int PaddingX = 14;
constexpr qreal BackgroundOpacity = 0.12;
// The soft red of the rows' delete button: a warning without alarm. The text is the same red
// lifted halfway to white, so the small words keep 4.5:1 on the tinted card.
const QColor Warning = QColor::fromRgbF(1.0f, 0.36f, 0.4f);
const QColor WarningText = QColor::fromRgbF(1.0f, 0.68f, 0.7f);

} // namespace

SaveProblemNotice::SaveProblemNotice(HistoryStore &store, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_settings(settings)
{
    setFixedHeight(Height);
    setFont(Theme::font(FontSize, QFont::Medium));
    connect(&store, &HistoryStore::saveProblemChanged, this, &SaveProblemNotice::refresh);
    connect(&store, &HistoryStore::unreadableFileKept, this, &SaveProblemNotice::refresh);
    connect(&store, &HistoryStore::loaded, this, &SaveProblemNotice::refresh);
    connect(&settings, &Settings::storageProblemChanged, this, &SaveProblemNotice::refresh);
    refresh();
}

QString SaveProblemNotice::sentence(const Facts &facts)
{
    const QString &history = facts.historyProblem;
    const QString &settings = facts.settingsProblem;
    // When both sides report the same problem text, one combined sentence names both. Save
    // problems always come before the unreadable-file message.
    if (!history.isEmpty() && history == settings)
        return tr("Measurements and settings can't be saved: %1").arg(history);
    if (!history.isEmpty() && !settings.isEmpty())
        return tr("Measurements can't be saved: %1; settings can't be saved: %2")
            .arg(history, settings);
    if (!history.isEmpty())
        return tr("Measurements can't be saved: %1").arg(history);
    if (!settings.isEmpty())
        return tr("Settings can't be saved: %1").arg(settings);
    // No problem and no unreadable file gives an empty string, which hides the notice in
    // refresh().
    if (facts.unreadableFileName.isEmpty())
        return {};
    // An empty keptAs means the file has not been moved aside yet.
    if (facts.keptAs.isEmpty())
        return tr("Couldn't read the history: %1 will be kept aside at the next save")
            .arg(facts.unreadableFileName);
    return tr("Couldn't read the history: %1 was kept as %2 and a new one started")
        .arg(facts.unreadableFileName, facts.keptAs);
}

void SaveProblemNotice::refresh()
{
    // The unreadable-file fields stay empty unless the store found such a file, so sentence() can
    // fall through to the empty case.
    Facts facts{m_store.saveProblem(), m_settings.storageProblem(), {}, {}};
    if (m_store.foundUnreadableFile()) {
        // Only the file name is shown, not the whole path.
        facts.unreadableFileName = QFileInfo(m_store.filePath()).fileName();
        facts.keptAs = m_store.unreadableFileKeptAs();
    }
    m_text = sentence(facts);
    // The tool tip carries the full sentence, because the painted text may be cut off to fit the
    // width.
    setToolTip(m_text);
    setVisible(!m_text.isEmpty());
    update();
}

void SaveProblemNotice::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Theme::withOpacity(Warning, BackgroundOpacity));
    p.setPen(WarningText);
    // The padding sits on both sides, and the elision width is what is left between them.
    const QRect textRect = rect().adjusted(PaddingX, 0, -PaddingX, 0);
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(m_text, Qt::ElideRight, textRect.width()));
}
