/*
 * Builds the walkthrough card as a column (header, divider, page area, divider, footer) and keeps
 * it in step with the shared OnboardingState. The dots, Back and Next only write a new step into
 * the state; its stepChanged signal calls showStep, which updates the counter, dots and buttons
 * and swaps the page. A page is replaced only when its kind changes, and a picture of the old one
 * fades out over the new one. Close, Skip and the last page's primary button all end through the
 * onFinish callback.
 */
#include "onboarding/OnboardingView.h"

#include "onboarding/BackGlow.h"
#include "onboarding/ControlsPage.h"
#include "onboarding/MeasurePage.h"
#include "onboarding/OnboardingState.h"
#include "onboarding/PageCrossFade.h"
#include "onboarding/SettingsPage.h"
#include "onboarding/StepDots.h"
#include "onboarding/SymbolView.h"
#include "panels/PageParts.h"
#include "panels/PillButton.h"
#include "panels/PillLabel.h"
#include "panels/WrappingText.h"
#include "theme/IconButton.h"
#include "theme/Theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace {
constexpr qreal kCardRadius = 26;
constexpr qreal kCardGlow = 0.32;
constexpr qreal kDividerOpacity = 0.07;

constexpr int kHeaderHeight = 52;
constexpr int kHeaderPadding = 18;
constexpr int kHeaderSpacing = 8;
constexpr qreal kHeaderSymbolSize = 13;
constexpr qreal kTitleSize = 14;
constexpr qreal kCounterSize = 10;
constexpr qreal kCounterPaddingH = 9;
constexpr qreal kCounterPaddingV = 3;
constexpr qreal kCounterFill = 0.08;

constexpr int kPagePaddingH = 28;
constexpr int kPagePaddingV = 24;

constexpr int kFooterHeight = 62;
constexpr int kFooterPadding = 22;
constexpr qreal kButtonFontSize = 12.5;
constexpr qreal kSkipPadding = 10;
constexpr qreal kBackPadding = 14;
constexpr qreal kButtonHeight = 32;
constexpr qreal kBackFill = 0.06;
constexpr qreal kPrimaryPadding = 18;
constexpr qreal kPrimaryGlowOpacity = 0.35;
constexpr qreal kPrimaryGlowRadius = 8;

enum class PageKind { Measure, Controls, Settings };

// Any step other than 0 or 1, including negative values and values above 2, maps to the settings
// page.
PageKind pageKind(qint64 step)
{
    if (step == OnboardingState::StepMeasure)
        return PageKind::Measure;
    if (step == OnboardingState::StepControls)
        return PageKind::Controls;
    return PageKind::Settings;
}

// Skip uses this style as it is, with no fill or fixed height; backStyle adds a faint fill and the
// 32-point height.
PillStyle secondaryButtonStyle(qreal padding)
{
    PillStyle style;
    style.font = Theme::font(kButtonFontSize, QFont::Medium);
    style.foreground = Theme::secondaryText();
    style.padded(padding);
    return style;
}

PillStyle backStyle()
{
    PillStyle style = secondaryButtonStyle(kBackPadding);
    style.height = kButtonHeight;
    style.fill = Theme::white(kBackFill);
    return style;
}

PillStyle primaryStyle()
{
    PillStyle style;
    style.font = Theme::font(kButtonFontSize, QFont::DemiBold);
    style.foreground = Qt::black;
    style.fill = Theme::cyan();
    style.padded(kPrimaryPadding);
    style.height = kButtonHeight;
    return style;
}

PillStyle counterStyle()
{
    PillStyle style;
    style.font = Theme::font(kCounterSize, QFont::DemiBold, Theme::FontDesign::Monospaced);
    style.foreground = Theme::secondaryText();
    style.fill = Theme::white(kCounterFill);
    style.padded(kCounterPaddingH, kCounterPaddingV);
    return style;
}

// The page alone, on a clear background, so the card shows through the fading picture.
QPixmap snapshot(QWidget *page)
{
    const qreal ratio = page->devicePixelRatioF();
    QPixmap picture(page->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    page->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

} // namespace

OnboardingView::OnboardingView(const OnboardingContext &context, std::function<void()> onFinish,
                               QWidget *parent)
    : GlassBackground({kCardRadius, kCardGlow, false}, parent)
    , m_context(context)
    , m_onFinish(std::move(onFinish))
{
    // 500 + 2 x 28 = 556, the same side as the panel that hosts this view.
    setFixedSize(Side, Side);
    setContentsMargins(Margin, Margin, Margin, Margin);
    // The layout fills the contents rectangle: the card inside the glow margin.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    column->addWidget(PageParts::divider(kDividerOpacity, this));
    m_pageArea = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(m_pageArea);
    pageLayout->setContentsMargins(kPagePaddingH, kPagePaddingV, kPagePaddingH, kPagePaddingV);
    pageLayout->setSpacing(0);
    // A child of the page area but not in its layout; it sets its own geometry when a fade starts.
    m_fade = new PageCrossFade(PageChangeMs, m_pageArea);
    column->addWidget(m_pageArea, 1);
    column->addWidget(PageParts::divider(kDividerOpacity, this));
    column->addWidget(makeFooter());

    // Connected before the first showStep; every later step change, from the dots, Back, Next or a
    // show() call, arrives here.
    connect(&m_context.state, &OnboardingState::stepChanged, this, &OnboardingView::showStep);
    showStep(m_context.state.step());
}

QWidget *OnboardingView::makeHeader()
{
    auto *header = new QWidget(this);
    header->setFixedHeight(kHeaderHeight);
    auto *row = PageParts::row(kHeaderSpacing);
    row->setContentsMargins(kHeaderPadding, 0, kHeaderPadding, 0);
    header->setLayout(row);
    row->addWidget(new SymbolView(QStringLiteral("ruler"), kHeaderSymbolSize, Theme::cyan(),
                                  SymbolWeight::Regular, header),
                   0, Qt::AlignVCenter);
    // One line in the header, beside the counter.
    QLabel *title = PageParts::title(tr("Welcome to Linnaro"), kTitleSize, header);
    title->setWordWrap(false);
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_counter = new PillLabel({}, counterStyle(), header);
    row->addWidget(m_counter, 0, Qt::AlignVCenter);
    m_close = new IconButton(QStringLiteral("xmark"), Qt::white, header);
    m_close->setAccessibleName(tr("Close the walkthrough"));
    connect(m_close, &QAbstractButton::clicked, this, &OnboardingView::finish);
    row->addWidget(m_close, 0, Qt::AlignVCenter);
    return header;
}

QWidget *OnboardingView::makeFooter()
{
    auto *footer = new QWidget(this);
    footer->setFixedHeight(kFooterHeight);
    auto *row = PageParts::row(-1);
    // The dots' widget reaches beyond the dots for their larger hit areas.
    row->setContentsMargins(kFooterPadding - StepDots::HitMargin, 0, kFooterPadding, 0);
    footer->setLayout(row);

    m_dots = new StepDots(int(OnboardingState::TotalSteps), footer);
    connect(m_dots, &StepDots::dotTapped, this,
            [this](int index) { m_context.state.setStep(index); });
    row->addWidget(m_dots, 0, Qt::AlignVCenter);
    row->addStretch(1);

    m_skip = new PillButton(tr("Skip"), secondaryButtonStyle(kSkipPadding), footer);
    connect(m_skip, &QAbstractButton::clicked, this, &OnboardingView::finish);
    row->addWidget(m_skip, 0, Qt::AlignVCenter);
    m_back = new PillButton(tr("Back"), backStyle(), footer);
    connect(m_back, &QAbstractButton::clicked, this,
            [this] { m_context.state.setStep(m_context.state.step() - 1); });
    row->addWidget(m_back, 0, Qt::AlignVCenter);

    m_primary = new PillButton(tr("Next"), primaryStyle(), footer);
    auto *glow = new BackGlow(m_primary, &BackGlow::capsule, kPrimaryGlowRadius);
    glow->setColour(Theme::withOpacity(Theme::cyan(), kPrimaryGlowOpacity));
    connect(m_primary, &QAbstractButton::clicked, this, &OnboardingView::goNext);
    row->addWidget(m_primary, 0, Qt::AlignVCenter);
    return footer;
}

QWidget *OnboardingView::makePage(qint64 step)
{
    switch (pageKind(step)) {
    case PageKind::Measure:
        return new MeasurePage(m_context.settings, m_context.desktop, m_context.inputWatch,
                               m_context.scheduler, m_pageArea);
    case PageKind::Controls:
        return new ControlsPage(m_context.settings, m_context.scheduler, m_context.pasteboard,
                                m_context.hotKeys, m_pageArea);
    case PageKind::Settings:
        break;
    }
    // The settings case breaks out of the switch so the function ends with a return on every path.
    return new SettingsPage(m_context.settings, m_context.hotKeys, m_pageArea);
}

void OnboardingView::showStep(qint64 step)
{
    const qint64 last = OnboardingState::TotalSteps - 1;
    m_counter->setText(counterText());
    m_dots->setCurrent(step);
    // Exactly one of Skip and Back is visible: Skip on the first page (or a negative step), Back
    // on every later one.
    m_skip->setVisible(step <= 0);
    m_back->setVisible(step > 0);
    // With last = 2, step 2 or above reads "Start Measuring"; updateGeometry lets the layout
    // resize the pill for the longer text.
    m_primary->setText(step >= last ? tr("Start Measuring") : tr("Next"));
    m_primary->updateGeometry();

    // One page replaces the other, so the new one starts afresh; the same kind of page stays.
    if (m_page && pageKind(step) == pageKind(m_pageStep)) {
        m_pageStep = step;
        return;
    }
    // A page not yet visible, as in the constructor's first call, is replaced without a fade.
    if (m_page && m_page->isVisible())
        m_fade->start(snapshot(m_page), m_page->pos());
    // Deleting the old page also removes it from the page area's layout before the new one is
    // added.
    delete m_page;
    m_page = makePage(step);
    m_pageStep = step;
    m_pageArea->layout()->addWidget(m_page);
    // At once, not on the layout's next turn: the new page's timers and filters start now.
    m_page->show();
    // The new page was shown after the fade overlay, so the overlay is raised again to stay on
    // top.
    m_fade->raise();
}

void OnboardingView::goNext()
{
    // On the last page the primary button ends the walkthrough instead of advancing.
    if (m_context.state.step() >= OnboardingState::TotalSteps - 1)
        finish();
    else
        m_context.state.setStep(m_context.state.step() + 1);
}

void OnboardingView::finish()
{
    // An empty callback is allowed and makes every finish action do nothing.
    if (m_onFinish)
        m_onFinish();
}

QString OnboardingView::counterText() const
{
    // Reads the state, not m_pageStep; step 0 gives "1 / 3".
    return QStringLiteral("%1 / %2")
        .arg(m_context.state.step() + 1)
        .arg(OnboardingState::TotalSteps);
}
