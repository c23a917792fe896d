/*
 * Builds the calibration card's widgets and keeps them in step with a CalibrationSession. The
 * constructor lays out the title and instructions, the length row, the status and current-scale
 * texts and the button row, then connects the session's changed signal to refresh. Edits and
 * clicks go straight to session slots, and refresh reads the session back into the field, the unit
 * pills' highlight, the Use button's style and enabled state, and the status text. The
 * current-scale label and the Forget button's visibility are taken from the session once, when
 * built, and are not refreshed.
 */
#include "calibration/CalibrationCard.h"

#include "calibration/CalibrationSession.h"
#include "calibration/KnownLength.h"
#include "panels/CardFrame.h"
#include "panels/PageParts.h"
#include "panels/PillButton.h"
#include "panels/WrappingText.h"
#include "theme/Theme.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int Padding = 24;
constexpr int Spacing = 14;
constexpr int TextSpacing = 6;
constexpr qreal TitleSize = 17;
constexpr qreal BodySize = 12.5;
constexpr qreal BodyLineSpacing = 2;
constexpr qreal NoteSize = 11;
constexpr qreal StatusSize = 13;

constexpr qreal FieldSize = 14;
constexpr int FieldWidth = 120;
constexpr int FieldHeight = 32;
constexpr int FieldPadding = 12;
constexpr qreal FieldRadius = 9;
constexpr qreal FieldFill = 0.07;
constexpr qreal FieldBorder = 0.16;
constexpr qreal FieldBorderWidth = 0.8;
constexpr qreal FieldSelectionOpacity = 0.45;

constexpr int UnitSpacing = 4;
constexpr int UnitSwitchPadding = 3;
constexpr qreal UnitSwitchFill = 0.06;
constexpr qreal UnitFontSize = 11.5;
constexpr qreal UnitPadding = 12;
constexpr qreal UnitHeight = 26;
constexpr qreal UnitRestingText = 0.75;

constexpr qreal ButtonFontSize = 12.5;
constexpr qreal ButtonHeight = 32;
constexpr qreal SecondaryPadding = 14;
constexpr qreal SecondaryFill = 0.06;
constexpr qreal PrimaryPadding = 20;
constexpr qreal UnavailableFill = 0.08;
constexpr qreal UnavailableText = 0.35;

constexpr RealUnit LengthUnits[] = {RealUnit::Millimetres, RealUnit::Centimetres, RealUnit::Inches};

// refresh calls this for every pill on each change, so the highlight follows the session's unit,
// not the pill last clicked.
PillStyle unitStyle(bool chosen)
{
    PillStyle style;
    style.font = Theme::font(UnitFontSize, QFont::DemiBold);
    style.foreground = chosen ? QColor(Qt::black) : Theme::white(UnitRestingText);
    style.fill = chosen ? Theme::cyan() : QColor(Qt::transparent);
    style.padded(UnitPadding);
    style.height = UnitHeight;
    return style;
}

PillStyle secondaryStyle()
{
    PillStyle style;
    style.font = Theme::font(ButtonFontSize, QFont::Medium);
    style.foreground = Theme::secondaryText();
    style.fill = Theme::white(SecondaryFill);
    style.padded(SecondaryPadding);
    style.height = ButtonHeight;
    return style;
}

// refresh switches between the two looks together with enabling the button.
PillStyle useStyle(bool available)
{
    PillStyle style;
    style.font = Theme::font(ButtonFontSize, QFont::DemiBold);
    style.foreground = available ? QColor(Qt::black) : Theme::white(UnavailableText);
    style.fill = available ? Theme::cyan() : Theme::white(UnavailableFill);
    style.padded(PrimaryPadding);
    style.height = ButtonHeight;
    return style;
}

// Frameless with a transparent base, so the surrounding CardFrame draws the rounded fill and
// border; the palette fixes white text and a translucent cyan selection whatever the desktop's
// palette is.
QLineEdit *makeField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setFrame(false);
    field->setFont(Theme::font(FieldSize, QFont::Medium, Theme::FontDesign::Monospaced));
    field->setAttribute(Qt::WA_TranslucentBackground);
    field->setAccessibleName(CalibrationCard::tr("Length"));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::PlaceholderText, Theme::white(0.3));
    palette.setColor(QPalette::Highlight, Theme::withOpacity(Theme::cyan(), FieldSelectionOpacity));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    field->setPalette(palette);
    return field;
}

} // namespace

CalibrationCard::CalibrationCard(CalibrationSession &session, QWidget *parent)
    : GlassBackground(GlassStyle{CornerRadius, Glow, false}, parent)
    , m_session(session)
{
    // Only the width is fixed; the height follows the layout's contents.
    setFixedWidth(Width);
    setAccessibleName(tr("Calibrate this screen"));
    auto *column = PageParts::column(Spacing);
    column->setContentsMargins(Padding, Padding, Padding, Padding);
    setLayout(column);

    auto *texts = PageParts::column(TextSpacing);
    texts->addWidget(PageParts::title(tr("Calibrate this screen"), TitleSize, this));
    texts->addWidget(PageParts::body(tr("Hold a bank card (or anything of known length) against "
                                        "the screen and drag along its long edge."),
                                     BodySize, BodyLineSpacing, this));
    column->addLayout(texts);
    column->addWidget(makeLengthRow());

    // Starts empty; the refresh at the end of the constructor gives it the session's status.
    m_status = new WrappingText({}, Theme::font(StatusSize, QFont::DemiBold), Theme::primaryText(),
                                0, this);
    // The status text takes no mouse events; they go to whatever lies beneath it.
    m_status->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Room for two lines from the start: a status that wraps must not move the centred card.
    m_status->setMinimumHeight(
        2 * QFontMetrics(Theme::font(StatusSize, QFont::DemiBold)).lineSpacing());
    m_currentScale = PageParts::label(m_session.currentScaleText(), Theme::font(NoteSize),
                                      Theme::secondaryText(), this);
    auto *results = PageParts::column(TextSpacing);
    results->addWidget(m_status);
    results->addWidget(m_currentScale);
    column->addLayout(results);
    column->addWidget(makeButtonRow());

    connect(&m_session, &CalibrationSession::changed, this, &CalibrationCard::refresh);
    // Run once here so the field, pills, Use button and status match the session before any change
    // arrives.
    refresh();
}

QWidget *CalibrationCard::makeLengthRow()
{
    auto *row = new QWidget(this);
    auto *layout = PageParts::row(Spacing);
    row->setLayout(layout);

    auto *frame = new CardFrame(
        {FieldRadius, Theme::white(FieldFill), Theme::white(FieldBorder), FieldBorderWidth}, row);
    frame->setFixedSize(FieldWidth, FieldHeight);
    auto *frameLayout = PageParts::row(0);
    frameLayout->setContentsMargins(FieldPadding, 0, FieldPadding, 0);
    frame->setLayout(frameLayout);
    m_field = makeField(frame);
    // Only textEdited is forwarded, and it fires for the user's typing but not for setText, so
    // refresh writing the field does not feed back into the session.
    m_field->setText(m_session.lengthText());
    frameLayout->addWidget(m_field);
    connect(m_field, &QLineEdit::textEdited, &m_session, &CalibrationSession::setLengthText);
    layout->addWidget(frame, 0, Qt::AlignVCenter);

    auto *unitSwitch = new CardFrame({-1, Theme::white(UnitSwitchFill)}, row);
    auto *pills = PageParts::row(UnitSpacing);
    pills->setContentsMargins(UnitSwitchPadding, UnitSwitchPadding, UnitSwitchPadding,
                              UnitSwitchPadding);
    unitSwitch->setLayout(pills);
    unitSwitch->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // One pill per entry of LengthUnits, in that order, each also kept by unit in m_unitButtons
    // for refresh and unitButton.
    for (RealUnit unit : LengthUnits) {
        auto *pill = new PillButton(KnownLength::unitLabel(unit), unitStyle(false), unitSwitch);
        // The session is the connection's context, so the lambda stops being called once the
        // session is destroyed; the unit is captured by value.
        connect(pill, &QAbstractButton::clicked, &m_session,
                [this, unit] { m_session.setLengthUnit(unit); });
        m_unitButtons.insert(unit, pill);
        pills->addWidget(pill);
    }
    layout->addWidget(unitSwitch, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

QWidget *CalibrationCard::makeButtonRow()
{
    auto *row = new QWidget(this);
    // Half the card's spacing between buttons; the stretch after Forget pushes Cancel and Use to
    // the right edge.
    auto *layout = PageParts::row(Spacing / 2);
    row->setLayout(layout);
    m_forget = new PillButton(tr("Forget Calibration"), secondaryStyle(), row);
    m_forget->setToolTip(tr("Use the size the screen reports again"));
    m_cancel = new PillButton(tr("Cancel"), secondaryStyle(), row);
    // Starts in the unavailable style; refresh, called at the end of the constructor, sets the
    // real style and enabled state.
    m_use = new PillButton(tr("Use"), useStyle(false), row);
    connect(m_forget, &QAbstractButton::clicked, &m_session, &CalibrationSession::forget);
    connect(m_cancel, &QAbstractButton::clicked, &m_session, &CalibrationSession::cancel);
    connect(m_use, &QAbstractButton::clicked, &m_session, &CalibrationSession::use);
    // Shown only if the session had a calibration when the card was built; nothing later changes
    // this.
    m_forget->setVisible(m_session.hasCalibration());
    layout->addWidget(m_forget);
    layout->addStretch(1);
    layout->addWidget(m_cancel);
    layout->addWidget(m_use);
    return row;
}

QString CalibrationCard::statusText() const
{
    return m_status->text();
}

void CalibrationCard::refresh()
{
    // Comparing first leaves the cursor and selection alone when the field already shows the
    // session's text, as it does right after the user's own edit.
    if (m_field->text() != m_session.lengthText())
        m_field->setText(m_session.lengthText());
    // Hash order is arbitrary, but each pill's style depends only on whether its unit is the
    // session's current one.
    for (auto it = m_unitButtons.cbegin(); it != m_unitButtons.cend(); ++it)
        it.value()->setPillStyle(unitStyle(it.key() == m_session.lengthUnit()));
    // Style and enabled state come from one canUse value, so the Use button never looks usable
    // while disabled, or the reverse.
    const bool available = m_session.canUse();
    m_use->setPillStyle(useStyle(available));
    m_use->setEnabled(available);
    m_status->setText(m_session.statusText());
}
