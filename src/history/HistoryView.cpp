#include "HistoryView.h"

#include "history/EmptyHistoryView.h"
#include "history/HistoryHeader.h"
#include "history/HistoryListModel.h"
#include "history/HistoryListView.h"
#include "history/HistoryRowStates.h"
#include "history/SaveProblemNotice.h"
#include "history/SettingsMenu.h"
#include "store/HistoryStore.h"
#include "store/Settings.h"
#include "theme/Theme.h"

#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr qreal DividerOpacity = 0.08;
constexpr int DividerHeight = 1;

class Divider final : public QWidget {
public:
    explicit Divider(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(DividerHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Theme::white(DividerOpacity));
    }
};

} // namespace

HistoryView::HistoryView(HistoryStore &store, Settings &settings, OverlayController &overlay,
                         Scheduler &scheduler, Pasteboard &pasteboard,
                         OnboardingPresenter *onboarding, HistoryCalendar calendar, QWidget *parent)
    : GlassBackground(GlassStyle{CornerRadius, Glow, false}, parent)
    , m_store(store)
    , m_states(new HistoryRowStates(scheduler, pasteboard, this))
    , m_model(new HistoryListModel(store, scheduler, std::move(calendar), this))
    , m_header(new HistoryHeader(store, settings, overlay, scheduler, onboarding, this))
    , m_saveProblem(new SaveProblemNotice(store, this))
    , m_content(new QStackedWidget(this))
    , m_empty(new EmptyHistoryView(settings, m_content))
    , m_list(new HistoryListView(*m_model, *m_states, m_content))
{
    setContentsMargins(Margin, Margin, Margin, Margin);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_saveProblem);
    layout->addWidget(new Divider(this));
    layout->addWidget(m_content, 1);
    m_content->addWidget(m_empty);
    m_content->addWidget(m_list);

    settings.subscribe(
        &Settings::realUnit, &Settings::realUnitChanged, m_model,
        [model = m_model](std::optional<RealUnit> unit) { model->setChosenUnit(unit); });
    connect(m_header, &HistoryHeader::closeRequested, this, &HistoryView::closeRequested);
    connect(m_list, &HistoryListView::noteEditingChanged, this, &HistoryView::noteEditingChanged);

    // Rows that left the list lose their view state; their pending steps then change nothing.
    const auto changed = [this] {
        m_states->forgetUnless([this](const QUuid &id) { return m_store.indexOf(id) >= 0; });
        refreshContent();
    };
    connect(&m_store, &HistoryStore::removed, this, changed);
    connect(&m_store, &HistoryStore::cleared, this, changed);
    connect(&m_store, &HistoryStore::inserted, this, &HistoryView::refreshContent);
    connect(&m_store, &HistoryStore::itemsChanged, this, &HistoryView::refreshContent);
    refreshContent();
}

HistoryView::~HistoryView()
{
    // Children are destroyed after this object has stopped being a HistoryView: an open note
    // editor closing then must not reach this object's signals.
    disconnect(m_list, nullptr, this, nullptr);
}

QSize HistoryView::panelSize()
{
    return {CardWidth + 2 * Margin, CardHeight + 2 * Margin};
}

QSize HistoryView::sizeHint() const
{
    return panelSize();
}

void HistoryView::resizeEvent(QResizeEvent *event)
{
    GlassBackground::resizeEvent(event);
    emit cardShapeChanged(cardMask());
}

void HistoryView::setOnboardingPresenter(OnboardingPresenter *onboarding)
{
    m_header->settingsMenu()->setOnboardingPresenter(onboarding);
}

void HistoryView::setCustomScaleEditor(CustomScaleEditor *editor)
{
    m_header->settingsMenu()->setCustomScaleEditor(editor);
}

bool HistoryView::showsEmptyState() const
{
    return m_content->currentWidget() == m_empty;
}

void HistoryView::refreshContent()
{
    QWidget *wanted = m_store.items().isEmpty() ? static_cast<QWidget *>(m_empty) : m_list;
    if (m_content->currentWidget() != wanted)
        m_content->setCurrentWidget(wanted);
}
