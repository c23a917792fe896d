#include "HistoryView.h"

#include "history/EmptyHistoryView.h"
#include "history/HistoryFilterField.h"
#include "history/HistoryHeader.h"
#include "history/HistoryListModel.h"
#include "history/HistoryListView.h"
#include "history/HistoryRowStates.h"
#include "history/SaveProblemNotice.h"
#include "history/SettingsMenu.h"
#include "store/HistoryExport.h"
#include "store/HistoryStore.h"
#include "store/Settings.h"
#include "theme/Theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr qreal DividerOpacity = 0.08;
constexpr int DividerHeight = 1;
constexpr qreal NoMatchesFontSize = 12;
constexpr const char *NoMatchesText = QT_TRANSLATE_NOOP("HistoryView", "No matches");
constexpr const char *LoadingText = QT_TRANSLATE_NOOP("HistoryView", "Loading…");

// A quiet line in the middle of the list's place.
QLabel *makeQuietLine(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Theme::font(NoMatchesFontSize));
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Theme::secondaryText());
    label->setPalette(palette);
    return label;
}

// A key that starts a filter: something to type, not a command.
bool isTypedText(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event->modifiers() & commands)
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !text.trimmed().isEmpty();
}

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
    , m_filterField(new HistoryFilterField(this))
    , m_saveProblem(new SaveProblemNotice(store, settings, this))
    , m_content(new QStackedWidget(this))
    , m_empty(new EmptyHistoryView(settings, m_content))
    , m_noMatches(makeQuietLine(tr(NoMatchesText), m_content))
    , m_loading(makeQuietLine(tr(LoadingText), m_content))
    , m_list(new HistoryListView(*m_model, *m_states, m_content))
{
    // Takes the keyboard when the card is clicked, so typing filters.
    setFocusPolicy(Qt::ClickFocus);
    setContentsMargins(Margin, Margin, Margin, Margin);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_filterField);
    m_filterField->hide();
    layout->addWidget(m_saveProblem);
    layout->addWidget(new Divider(this));
    layout->addWidget(m_content, 1);
    m_content->addWidget(m_empty);
    m_content->addWidget(m_noMatches);
    m_content->addWidget(m_loading);
    m_content->addWidget(m_list);

    settings.subscribe(
        &Settings::realUnit, &Settings::realUnitChanged, m_model,
        [model = m_model](std::optional<RealUnit> unit) { model->setChosenUnit(unit); });
    connect(m_header, &HistoryHeader::closeRequested, this, &HistoryView::closeRequested);
    connect(m_header, &HistoryHeader::filterRequested, this, [this] { openFilter(); });
    connect(m_header->settingsMenu(), &SettingsMenu::copyAllRequested, this,
            &HistoryView::copyAllRequested);
    connect(m_header->settingsMenu(), &SettingsMenu::exportRequested, this,
            &HistoryView::exportRequested);
    connect(m_list, &HistoryListView::noteEditingChanged, this, [this](bool editing) {
        m_noteEditing = editing;
        if (!editing)
            keepKeyboardAfterNote();
        emit noteEditingChanged(editing);
        updateKeyboardWanted();
    });
    connect(m_filterField, &HistoryFilterField::textChanged, m_model,
            &HistoryListModel::setFilterQuery);
    connect(m_filterField, &HistoryFilterField::closeRequested, this, &HistoryView::closeFilter);
    m_filterField->lineEdit()->installEventFilter(this);
    connect(m_model, &HistoryListModel::filterChanged, this, [this] {
        refreshCount();
        refreshContent();
        // A new query shows its matches from the top, newest first, wherever the list was.
        if (m_model->filterQuery() != m_shownQuery) {
            m_shownQuery = m_model->filterQuery();
            m_list->scrollToTop();
        }
    });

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

bool HistoryView::showsLoading() const
{
    return m_content->currentWidget() == m_loading;
}

bool HistoryView::showsNoMatches() const
{
    return m_content->currentWidget() == m_noMatches;
}

void HistoryView::openFilter(const QString &text)
{
    // The rows' search texts are built now, before the first key.
    m_model->setFilterOpen(true);
    m_filterField->open(m_filterField->isVisible() ? m_filterField->text() + text : text);
    m_header->setFilterOpen(true);
    takeKeyboard();
}

void HistoryView::closeFilter()
{
    const bool hadFocus = m_filterField->lineEdit()->hasFocus();
    m_filterField->lineEdit()->clear();
    m_filterField->hide();
    m_model->setFilterOpen(false);
    m_header->setFilterOpen(false);
    // The panel keeps the keyboard, so the next key typed opens the filter again.
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    updateKeyboardWanted();
}

QString HistoryView::shownRowsAsText() const
{
    QList<Measurement> shown;
    const MeasurementList &items = m_store.items();
    for (int row : m_model->shownStoreRows())
        shown.append(items.at(row));
    return HistoryExport::tabSeparated(shown, m_model->calendar().zone);
}

void HistoryView::refreshCount()
{
    m_header->setMatchCount(m_model->isFiltering() ? std::optional(m_model->shownCount())
                                                   : std::nullopt);
}

void HistoryView::takeKeyboard()
{
    m_clickedInto = true;
    // An open filter gets the keys back; otherwise the card takes them, unless a text field
    // of its own has them.
    if (m_filterField->isVisible())
        m_filterField->lineEdit()->setFocus(Qt::MouseFocusReason);
    else if (!QApplication::focusWidget() || !isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::MouseFocusReason);
    updateKeyboardWanted();
}

// A note finished with Return or Esc leaves the keyboard with the panel (not with the list,
// which would eat typed keys), so typing filters and Ctrl+F opens the filter.
void HistoryView::keepKeyboardAfterNote()
{
    if (!isActiveWindow())
        return;
    m_clickedInto = true;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus == m_list || m_list->isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
}

void HistoryView::updateKeyboardWanted()
{
    const bool wanted = m_noteEditing || m_clickedInto || m_filterField->isVisible();
    if (wanted == m_keyboardWanted)
        return;
    m_keyboardWanted = wanted;
    emit keyboardWanted(wanted);
}

void HistoryView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Find)) {
        openFilter();
        return;
    }
    if (event->key() == Qt::Key_Escape && m_filterField->isVisible()) {
        closeFilter();
        return;
    }
    if (isTypedText(event) && !m_noteEditing) {
        openFilter(event->text());
        return;
    }
    GlassBackground::keyPressEvent(event);
}

// Presses the card's parts did not take: the panel takes the keyboard so typing filters; the
// press goes on to the panel, which moves by it.
void HistoryView::mousePressEvent(QMouseEvent *event)
{
    takeKeyboard();
    event->ignore();
}

bool HistoryView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_filterField->lineEdit() && event->type() == QEvent::MouseButtonPress)
        takeKeyboard();
    return GlassBackground::eventFilter(watched, event);
}

// A panel brought back starts unfiltered: it pops up after each measurement, and a query left
// from earlier would hide what was just measured.
void HistoryView::hideEvent(QHideEvent *event)
{
    GlassBackground::hideEvent(event);
    if (!event->spontaneous() && m_filterField->isVisible())
        closeFilter();
}

// Another window took the keyboard: the panel gives it up again unless a text is being typed.
void HistoryView::changeEvent(QEvent *event)
{
    GlassBackground::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && m_clickedInto) {
        m_clickedInto = false;
        updateKeyboardWanted();
    }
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
    QWidget *wanted = m_list;
    if (!m_store.isLoaded())
        wanted = m_loading;
    else if (m_store.items().isEmpty())
        wanted = m_empty;
    else if (m_model->isFiltering() && m_model->shownCount() == 0)
        wanted = m_noMatches;
    if (m_content->currentWidget() != wanted)
        m_content->setCurrentWidget(wanted);
}
