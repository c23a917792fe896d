#include "SaveProblemNotice.h"

#include "store/HistoryStore.h"
#include "theme/Theme.h"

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

SaveProblemNotice::SaveProblemNotice(HistoryStore &store, QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(Height);
    setFont(Theme::font(FontSize, QFont::Medium));
    connect(&store, &HistoryStore::saveProblemChanged, this, &SaveProblemNotice::showProblem);
    showProblem(store.saveProblem());
}

QString SaveProblemNotice::sentence(const QString &problem)
{
    return problem.isEmpty() ? QString()
                             : QStringLiteral("Measurements can't be saved: %1").arg(problem);
}

void SaveProblemNotice::showProblem(const QString &problem)
{
    m_text = sentence(problem);
    setToolTip(m_text);
    setVisible(!m_text.isEmpty());
    update();
}

void SaveProblemNotice::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Theme::withOpacity(Warning, BackgroundOpacity));
    p.setPen(WarningText);
    const QRect textRect = rect().adjusted(PaddingX, 0, -PaddingX, 0);
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(m_text, Qt::ElideRight, textRect.width()));
}
