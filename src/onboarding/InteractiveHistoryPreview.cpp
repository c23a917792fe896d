/*
 * A working sample of a history row, made of a pin card with a sample bar and a Hide/Show toggle,
 * a row card with the value, its copy pill and an editable note pill, and a caption. Copy and
 * flicker state lives in a HistoryRowStates object under this preview's m_id. The widget only
 * reads that state back in refresh, which runs on each changed signal for that id and on each note
 * edit. Pin hiding is kept locally. The constructor must build the cards before its first refresh,
 * because refresh touches the widgets they create.
 */
#include "onboarding/InteractiveHistoryPreview.h"

#include "history/HistoryRowStates.h"
#include "onboarding/FlickerValue.h"
#include "onboarding/SampleBar.h"
#include "onboarding/SymbolView.h"
#include "panels/CardFrame.h"
#include "panels/PillButton.h"
#include "panels/WrappingText.h"
#include "theme/Announcer.h"
#include "theme/SymbolIcon.h"
#include "theme/Theme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Layout gaps and padding in pixels. Fills and borders are passed to Theme::white or to
// Theme::withOpacity with cyan.
constexpr int kSpacing = 14;
constexpr int kCardPadding = 14;
constexpr qreal kCardRadius = 14;
constexpr qreal kCardBorder = 0.08;
constexpr qreal kCardBorderWidth = 0.6;
constexpr qreal kPinCardFill = 0.035;
constexpr qreal kRowCardFill = 0.04;
constexpr int kPinCardSpacing = 12;
constexpr int kRowCardSpacing = 10;
constexpr int kValueGroupSpacing = 6;

// Hide/Show.
constexpr qreal kToggleFontSize = 11;
constexpr qreal kToggleSpacing = 5;
constexpr qreal kTogglePadding = 10;
constexpr qreal kToggleHeight = 28;
constexpr qreal kToggleHiddenFill = 0.06;
constexpr qreal kToggleShownFill = 0.14;
constexpr qreal kToggleHiddenBorder = 0.12;
constexpr qreal kToggleShownBorder = 0.4;
constexpr qreal kToggleBorderWidth = 0.6;

// The value group.
constexpr qreal kAxisGlyphSize = 10;
constexpr qreal kCopySymbolSize = 10;
constexpr qreal kCopyTextSize = 11;
constexpr qreal kCopySpacing = 4;
constexpr qreal kCopyPadding = 10;
constexpr qreal kCopyHeight = 26;
constexpr qreal kCopyRestingFill = 0.14;
constexpr qreal kCopyBorder = 0.42;
constexpr qreal kCopyBorderWidth = 0.6;

// The note pill.
constexpr int kNoteSpacing = 4;
constexpr int kNoteLeading = 10;
constexpr int kNoteTrailing = 7;
constexpr int kNoteHeight = 30;
constexpr qreal kNoteFill = 0.07;
constexpr qreal kNoteBorderWidth = 0.5;
constexpr qreal kNoteFlickerBorder = 0.55;
constexpr qreal kNoteRestingBorder = 0.12;
constexpr qreal kNoteFontSize = 12;
// The placeholder is dimmed like the history row's own note field.
constexpr qreal kNotePlaceholderOpacity = 0.3;
constexpr qreal kCopyNoteSymbolSize = 9.5;
constexpr qreal kCopyNoteSide = 18;
constexpr qreal kCopyNoteRestingOpacity = 0.45;
constexpr qreal kClearNoteSymbolSize = 8.5;
constexpr qreal kClearNoteSide = 16;
constexpr qreal kClearNoteOpacity = 0.32;

constexpr qreal kCaptionSize = 11;

// Channel-wise linear blend: t = 0 gives from and t = 1 gives to.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// Both cards share the radius and border and differ only in fill.
CardFrame::Look cardLook(qreal fill)
{
    return {kCardRadius, Theme::white(fill), Theme::white(kCardBorder), kCardBorderWidth};
}

// Hidden pins show a slashed eye in grey on a faint fill, and shown pins show a cyan eye on a cyan
// tint. The button starts in the shown state, labelled "Hide".
PillStyle toggleStyle(bool hidden)
{
    PillStyle style;
    style.font = Theme::font(kToggleFontSize, QFont::DemiBold);
    style.symbol = hidden ? QStringLiteral("eye.slash") : QStringLiteral("eye");
    style.symbolPointSize = kToggleFontSize;
    style.spacing = kToggleSpacing;
    style.foreground = hidden ? Theme::secondaryText() : Theme::cyan();
    style.fill = hidden ? Theme::white(kToggleHiddenFill)
                        : Theme::withOpacity(Theme::cyan(), kToggleShownFill);
    style.border = hidden ? Theme::white(kToggleHiddenBorder)
                          : Theme::withOpacity(Theme::cyan(), kToggleShownBorder);
    style.borderWidth = kToggleBorderWidth;
    style.padded(kTogglePadding);
    style.height = kToggleHeight;
    return style;
}

// Once copied, the pill turns solid cyan with black text. The border is the same in both states.
PillStyle copyPillStyle(bool copied)
{
    PillStyle style;
    style.font = Theme::font(kCopyTextSize, QFont::DemiBold);
    style.symbol = copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc");
    style.symbolPointSize = kCopySymbolSize;
    style.spacing = kCopySpacing;
    style.foreground = copied ? QColor(Qt::black) : Theme::cyan();
    style.fill = copied ? Theme::cyan() : Theme::withOpacity(Theme::cyan(), kCopyRestingFill);
    style.border = Theme::withOpacity(Theme::cyan(), kCopyBorder);
    style.borderWidth = kCopyBorderWidth;
    style.padded(kCopyPadding);
    style.height = kCopyHeight;
    return style;
}

// A bare symbol in a square frame that is wholly clickable.
PillStyle symbolButtonStyle(const QString &symbol, qreal pointSize, qreal side, const QColor &tint)
{
    PillStyle style;
    style.symbol = symbol;
    style.symbolPointSize = pointSize;
    style.foreground = tint;
    // A zero radius keeps the frame square.
    style.radius = 0;
    style.height = side;
    // Each side gets half the space left after the symbol's box. For example, a side of 18 and a
    // box of 10 leave 4 on each side, centring the symbol across the frame.
    style.padded((side - SymbolIcon::boxForFontSize(pointSize).width()) / 2);
    return style;
}

// The note's copy button turns into a cyan checkmark once copied, and otherwise shows a dim copy
// glyph.
PillStyle copyNoteStyle(bool copied)
{
    return symbolButtonStyle(copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"),
                             kCopyNoteSymbolSize, kCopyNoteSide,
                             copied ? Theme::cyan() : Theme::white(kCopyNoteRestingOpacity));
}

} // namespace

InteractiveHistoryPreview::InteractiveHistoryPreview(Scheduler &scheduler, Pasteboard &pasteboard,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_states(new HistoryRowStates(scheduler, pasteboard, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    layout->addWidget(makePinCard());
    layout->addWidget(makeRowCard());
    layout->addWidget(
        new WrappingText(
            tr("Copy 240pt beside the number, or copy / clear your note inside the field."),
            Theme::font(kCaptionSize), Theme::secondaryText(), 0, this),
        0, Qt::AlignHCenter);

    // changed fires for any id, so only this preview's id triggers a refresh.
    connect(m_states, &HistoryRowStates::changed, this, [this](const QUuid &id) {
        if (id == m_id)
            refresh();
    });
    // The first refresh applies the current states before anything is clicked.
    refresh();
}

QWidget *InteractiveHistoryPreview::makePinCard()
{
    auto *card = new CardFrame(cardLook(kPinCardFill), this);
    auto *layout = new QHBoxLayout(card);
    layout->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    layout->setSpacing(kPinCardSpacing);
    m_sampleBar = new SampleBar(card);
    m_hideButton = new PillButton(tr("Hide"), toggleStyle(false), card);
    connect(m_hideButton, &QAbstractButton::clicked, this,
            &InteractiveHistoryPreview::togglePinsHidden);
    layout->addWidget(m_sampleBar, 1, Qt::AlignVCenter);
    layout->addWidget(m_hideButton, 0, Qt::AlignVCenter);
    return card;
}

QWidget *InteractiveHistoryPreview::makeRowCard()
{
    auto *card = new CardFrame(cardLook(kRowCardFill), this);
    auto *layout = new QHBoxLayout(card);
    layout->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    layout->setSpacing(kRowCardSpacing);

    auto *value = new QHBoxLayout;
    value->setSpacing(kValueGroupSpacing);
    value->addWidget(new SymbolView(QStringLiteral("arrow.left.and.right"), kAxisGlyphSize,
                                    Theme::cyan(), SymbolWeight::Bold, card),
                     0, Qt::AlignVCenter);
    // The value widget's level is set from the states' flicker level in refresh.
    m_value = new FlickerValue(QStringLiteral("240"), QStringLiteral("pt"), card);
    value->addWidget(m_value, 0, Qt::AlignVCenter);
    m_copyPill = new PillButton(tr("Copied"), copyPillStyle(true), card);
    // Wide enough for "Copied" from the start, so the note beside it never moves.
    m_copyPill->setMinimumWidth(m_copyPill->sizeHint().width());
    // The pill switches to its resting look but keeps the minimum width measured in the copied
    // look.
    m_copyPill->setTextAndStyle(tr("Copy"), copyPillStyle(false));
    // The tooltip and the copy itself use the same ValueText, so they always name what is copied.
    m_copyPill->setToolTip(tr("Copy %1").arg(QLatin1String(ValueText)));
    connect(m_copyPill, &QAbstractButton::clicked, this, &InteractiveHistoryPreview::triggerPxCopy);
    value->addWidget(m_copyPill, 0, Qt::AlignVCenter);

    layout->addLayout(value);
    layout->addWidget(makeNotePill(), 1, Qt::AlignVCenter);
    return card;
}

QWidget *InteractiveHistoryPreview::makeNotePill()
{
    m_notePill = new CardFrame(
        {-1, Theme::white(kNoteFill), Theme::white(kNoteRestingBorder), kNoteBorderWidth}, this);
    m_notePill->setFixedHeight(kNoteHeight);
    auto *layout = new QHBoxLayout(m_notePill);
    layout->setContentsMargins(kNoteLeading, 0, kNoteTrailing, 0);
    layout->setSpacing(kNoteSpacing);

    // The field starts with sample text, so the note's buttons are visible from the first refresh.
    m_noteField = new QLineEdit(tr("Button width"), m_notePill);
    m_noteField->setFrame(false);
    m_noteField->setPlaceholderText(tr("Add a note…"));
    m_noteField->setFont(Theme::font(kNoteFontSize));
    m_noteField->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_noteField->setTextMargins(0, 0, 0, 0);
    // Cursor at 0 keeps the start of the text in view when the field is narrower than the text.
    m_noteField->setCursorPosition(0);
    QPalette palette = m_noteField->palette();
    // A transparent base lets the pill's own fill show through the field.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::PlaceholderText, Theme::white(kNotePlaceholderOpacity));
    m_noteField->setPalette(palette);
    // Every edit refreshes, showing or hiding the copy and clear buttons as the text appears or
    // goes.
    connect(m_noteField, &QLineEdit::textChanged, this, &InteractiveHistoryPreview::refresh);

    // An empty label makes a symbol-only button. The accessible name gives it the words it lacks.
    m_copyNote = new PillButton({}, copyNoteStyle(false), m_notePill);
    m_copyNote->setToolTip(tr("Copy note"));
    m_copyNote->setAccessibleName(tr("Copy note"));
    connect(m_copyNote, &QAbstractButton::clicked, this,
            &InteractiveHistoryPreview::triggerNoteCopy);
    // The clear button always keeps the same dim glyph, and refresh only changes its visibility.
    m_clearNote = new PillButton({},
                                 symbolButtonStyle(QStringLiteral("xmark"), kClearNoteSymbolSize,
                                                   kClearNoteSide, Theme::white(kClearNoteOpacity)),
                                 m_notePill);
    m_clearNote->setToolTip(tr("Clear note"));
    m_clearNote->setAccessibleName(tr("Clear note"));
    connect(m_clearNote, &QAbstractButton::clicked, this, &InteractiveHistoryPreview::clearNote);

    layout->addWidget(m_noteField, 1, Qt::AlignVCenter);
    layout->addWidget(m_copyNote, 0, Qt::AlignVCenter);
    layout->addWidget(m_clearNote, 0, Qt::AlignVCenter);
    return m_notePill;
}

QString InteractiveHistoryPreview::sampleNote() const
{
    return m_noteField->text();
}

void InteractiveHistoryPreview::setSampleNote(const QString &note)
{
    m_noteField->setText(note);
}

// These getters read the states afresh on each call, so they reflect the latest copy and flicker
// without waiting for refresh.
bool InteractiveHistoryPreview::pxCopied() const
{
    return m_states->flags(m_id).pxCopied;
}

bool InteractiveHistoryPreview::pxFlicker() const
{
    return m_states->flags(m_id).pxFlicker;
}

bool InteractiveHistoryPreview::noteCopied() const
{
    return m_states->flags(m_id).noteCopied;
}

bool InteractiveHistoryPreview::noteFlicker() const
{
    return m_states->flags(m_id).noteFlicker;
}

void InteractiveHistoryPreview::setAnimated(bool animated)
{
    // Animation is decided by the shared states object, which this widget only passes the setting
    // to.
    m_states->setAnimated(animated);
}

void InteractiveHistoryPreview::triggerPxCopy()
{
    // The states object copies and then reports the change through changed, and refresh restyles
    // the pill from that report. The announcement gives the same result to assistive technology.
    m_states->copyValue(m_id, QLatin1String(ValueText));
    Announcer::announce(this, tr("Copied %1").arg(QLatin1String(ValueText)));
}

void InteractiveHistoryPreview::triggerNoteCopy()
{
    // The raw field text is copied, spaces included.
    m_states->copyNote(m_id, sampleNote());
    Announcer::announce(this, tr("Copied note %1").arg(sampleNote()));
}

void InteractiveHistoryPreview::togglePinsHidden()
{
    // Hiding only dims the sample bar and relabels the toggle, with nothing recorded in the states
    // object.
    m_pinsHidden = !m_pinsHidden;
    m_sampleBar->setDimmed(m_pinsHidden);
    m_hideButton->setTextAndStyle(m_pinsHidden ? tr("Show") : tr("Hide"),
                                  toggleStyle(m_pinsHidden));
}

void InteractiveHistoryPreview::clearNote()
{
    // Clearing emits textChanged, whose refresh then hides both note buttons.
    m_noteField->clear();
}

void InteractiveHistoryPreview::refresh()
{
    const HistoryRowStates::Flags flags = m_states->flags(m_id);
    // The value follows the flicker's eased level, while the copy pill switches on the plain
    // copied flag.
    m_value->setLevel(m_states->pxFlickerLevel(m_id));
    m_copyPill->setTextAndStyle(flags.pxCopied ? tr("Copied") : tr("Copy"),
                                copyPillStyle(flags.pxCopied));

    const qreal noteLevel = m_states->noteFlickerLevel(m_id);
    QPalette palette = m_noteField->palette();
    // The note text eases toward cyan with the flicker level, but the border below switches all at
    // once on the flicker flag.
    palette.setColor(QPalette::Text, mix(Qt::white, Theme::cyan(), noteLevel));
    m_noteField->setPalette(palette);
    CardFrame::Look pill = m_notePill->look();
    pill.border = flags.noteFlicker ? Theme::withOpacity(Theme::cyan(), kNoteFlickerBorder)
                                    : Theme::white(kNoteRestingBorder);
    m_notePill->setLook(pill);

    // The note's buttons show for any raw text, even spaces only.
    const bool hasNote = !sampleNote().isEmpty();
    m_copyNote->setVisible(hasNote);
    m_clearNote->setVisible(hasNote);
    // The copy-note glyph is restyled on every refresh, even while hidden, so it is already
    // correct when shown.
    m_copyNote->setPillStyle(copyNoteStyle(flags.noteCopied));
}
