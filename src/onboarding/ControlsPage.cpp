/*
 * Builds one onboarding page entirely in its constructor: a title and body column, a live history
 * preview, and a rounded strip offering the pause/resume shortcut. The preview shares the
 * scheduler and pasteboard it is given. The recorder starts from the saved toggle shortcut and is
 * bound to the settings and the hot-key registry, which may be null.
 */
#include "onboarding/ControlsPage.h"

#include "panels/CardFrame.h"
#include "onboarding/InteractiveHistoryPreview.h"
#include "panels/PageParts.h"
#include "onboarding/ShortcutRecorderButton.h"
#include "onboarding/SymbolView.h"
#include "panels/WrappingText.h"
#include "store/Settings.h"
#include "theme/Theme.h"

#include <QBoxLayout>
#include <QLabel>

namespace {
constexpr int kSpacing = 20;
constexpr int kTextSpacing = 8;
constexpr qreal kTitleSize = 21;
constexpr qreal kBodySize = 13;
constexpr qreal kBodyLineSpacing = 3;

// Strip metrics. The fill and border values are passed to Theme::white, and the border width is in
// pixels.
constexpr int kStripSpacing = 8;
constexpr int kStripPaddingH = 14;
constexpr int kStripPaddingV = 9;
constexpr qreal kStripRadius = 12;
constexpr qreal kStripFill = 0.035;
constexpr qreal kStripBorder = 0.07;
constexpr qreal kStripBorderWidth = 0.6;
constexpr qreal kStripSymbolSize = 11;
constexpr qreal kStripTextSize = 12;
} // namespace

ControlsPage::ControlsPage(Settings &settings, Scheduler &scheduler, Pasteboard &pasteboard,
                           HotKeyRegistry *hotKeys, QWidget *parent)
    : QWidget(parent)
{
    auto *page = PageParts::column(kSpacing);
    setLayout(page);

    auto *text = PageParts::column(kTextSpacing);
    text->addWidget(PageParts::title(tr("Saved history & quick controls"), kTitleSize, this));
    text->addWidget(PageParts::body(tr("Every measurement is saved locally. Label it, copy in one "
                                       "click, or hide pins whenever you need a clear screen."),
                                    kBodySize, kBodyLineSpacing, this));
    page->addLayout(text);

    // The preview gets the scheduler and pasteboard so that its copy buttons really copy and
    // animate.
    m_preview = new InteractiveHistoryPreview(scheduler, pasteboard, this);
    page->addWidget(m_preview);

    auto *strip = new CardFrame(
        {kStripRadius, Theme::white(kStripFill), Theme::white(kStripBorder), kStripBorderWidth},
        this);
    auto *stripRow = PageParts::row(kStripSpacing);
    stripRow->setContentsMargins(kStripPaddingH, kStripPaddingV, kStripPaddingH, kStripPaddingV);
    strip->setLayout(stripRow);
    // The keyboard symbol is vertically centred against the taller label and recorder.
    stripRow->addWidget(new SymbolView(QStringLiteral("keyboard"), kStripSymbolSize, Theme::cyan(),
                                       SymbolWeight::Semibold, strip),
                        0, Qt::AlignVCenter);
    stripRow->addWidget(PageParts::label(tr("Pause or resume anytime:"),
                                         Theme::font(kStripTextSize), Theme::secondaryText(),
                                         strip));
    // The stretch pushes the recorder to the strip's right edge.
    stripRow->addStretch(1);
    m_recorder = new ShortcutRecorderButton(settings.toggleShortcut(), strip);
    // The recorder is bound after construction, so the settings and the optional registry reach it
    // together.
    m_recorder->bindTo(settings, hotKeys);
    stripRow->addWidget(m_recorder, 0, Qt::AlignVCenter);
    page->addWidget(strip);
    // The trailing stretch keeps the content at the top when the page is taller than it needs to
    // be.
    page->addStretch(1);
}
