/*
 * Builds the first walkthrough page: a title, a key row that spells out the hold key as caps
 * between "Hold" and "and drag anywhere", a body sentence, and a practice pad. The constructor
 * lays these out once. showHoldKey then rebuilds the key row, rewrites the body and hands the key
 * to the pad. It runs at construction and again on each holdKeyChanged from the settings. Which
 * body is shown, the usual sentence or the note about the program's own windows, is fixed once at
 * construction from the session kind. keyRowTexts reads the finished row back, widget by widget.
 */
#include "onboarding/MeasurePage.h"

#include "history/HowTo.h"
#include "onboarding/PageParts.h"
#include "onboarding/PillLabel.h"
#include "onboarding/TryMeasurePad.h"
#include "onboarding/WrappingText.h"
#include "platform/DesktopSession.h"
#include "platform/DesktopWords.h"
#include "store/Settings.h"
#include "theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int kSpacing = 18;
constexpr int kTextSpacing = 10;
constexpr int kKeyRowSpacing = 6;
constexpr qreal kTitleSize = 21;
constexpr qreal kBodySize = 13;
constexpr qreal kBodyLineSpacing = 3;
constexpr qreal kPlusSize = 12;

constexpr qreal kKeyCapSize = 11.5;
constexpr qreal kKeyCapPaddingH = 9;
constexpr qreal kKeyCapPaddingV = 4;
constexpr qreal kKeyCapRadius = 7;
constexpr qreal kKeyCapFill = 0.11;
constexpr qreal kKeyCapBorder = 0.45;
constexpr qreal kKeyCapBorderWidth = 0.7;

// Style shared by every key cap: monospaced demi-bold white text on a faint white fill, with a
// cyan border at 45% opacity, padded 9 across and 4 down.
PillStyle keyCapStyle()
{
    PillStyle style;
    style.font = Theme::font(kKeyCapSize, QFont::DemiBold, Theme::FontDesign::Monospaced);
    style.foreground = Qt::white;
    style.radius = kKeyCapRadius;
    style.fill = Theme::white(kKeyCapFill);
    style.border = Theme::withOpacity(Theme::cyan(), kKeyCapBorder);
    style.borderWidth = kKeyCapBorderWidth;
    style.padded(kKeyCapPaddingH, kKeyCapPaddingV);
    return style;
}

} // namespace

MeasurePage::MeasurePage(Settings &settings, Desktop &desktop, InputWatch &inputWatch,
                         Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    auto *page = PageParts::column(kSpacing);
    setLayout(page);

    auto *text = PageParts::column(kTextSpacing);
    text->addWidget(PageParts::title(tr("Hold & drag to measure"), kTitleSize, this));
    m_keyRow = new QHBoxLayout;
    m_keyRow->setContentsMargins(0, 0, 0, 0);
    m_keyRow->setSpacing(kKeyRowSpacing);
    text->addLayout(m_keyRow);
    // Starts empty; showHoldKey fills it before the constructor returns.
    m_body = PageParts::body({}, kBodySize, kBodyLineSpacing, this);
    text->addWidget(m_body);
    page->addLayout(text);

    m_pad = new TryMeasurePad(settings.holdKey(), desktop, inputWatch, scheduler, this);
    page->addWidget(m_pad);
    page->addStretch(1);

    // Must be set before the first showHoldKey, which reads it to choose the body text; it is not
    // updated later.
    m_holdKeysSeenEverywhere = !DesktopSession::isWayland();
    showHoldKey();
    // Connected after the first call, so each later hold key change rebuilds the row, rewrites the
    // body and updates the pad.
    connect(&settings, &Settings::holdKeyChanged, this, &MeasurePage::showHoldKey);
}

// Static, so the wording can be built without a page; showHoldKey passes the result through
// DesktopWords::display, which this function does not do.
QString MeasurePage::bodyText(const QString &holdKeyLabel)
{
    return tr("Your Mac works normally until you hold %1. Click to set 0, drag across or down, "
              "and release to pin.")
        .arg(holdKeyLabel);
}

void MeasurePage::showHoldKey()
{
    const HoldKey key = m_settings.holdKey();
    // Empties the row, deleting each widget with its layout item, including the trailing stretch,
    // whose widget() is null. Without this, each settings change would append another row after
    // the old one.
    while (QLayoutItem *item = m_keyRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QFont words = Theme::font(kBodySize);
    m_keyRow->addWidget(PageParts::label(tr("Hold"), words, Theme::secondaryText(), this));
    const QStringList caps = keyCaps(key);
    // Caps are joined by "+" labels, so two caps give: Hold, cap 1, +, cap 2, and drag anywhere.
    for (int i = 0; i < caps.size(); ++i) {
        if (i > 0) {
            m_keyRow->addWidget(PageParts::label(QStringLiteral("+"),
                                                 Theme::font(kPlusSize, QFont::Bold),
                                                 Theme::secondaryText(), this));
        }
        m_keyRow->addWidget(new PillLabel(DesktopWords::display(caps.at(i)), keyCapStyle(), this));
    }
    m_keyRow->addWidget(
        PageParts::label(tr("and drag anywhere"), words, Theme::secondaryText(), this));
    // Keeps the row packed to the left; it is removed and added again on each rebuild.
    m_keyRow->addStretch(1);

    // The page has room for one body: there the usual one would promise what cannot happen.
    m_body->setText(DesktopWords::display(
        m_holdKeysSeenEverywhere ? bodyText(label(key)) : HowTo::outsideWindowsNote(key)));
    // The pad follows the same key as the text above it.
    m_pad->setHoldKey(key);
}

QStringList MeasurePage::keyRowTexts() const
{
    QStringList texts;
    // The stretch item has no widget, so both casts fail and it adds nothing; caps are read as
    // they were shown, after DesktopWords::display.
    for (int i = 0; i < m_keyRow->count(); ++i) {
        QWidget *widget = m_keyRow->itemAt(i)->widget();
        if (auto *text = qobject_cast<QLabel *>(widget))
            texts += text->text();
        else if (auto *cap = qobject_cast<PillLabel *>(widget))
            texts += cap->text();
    }
    return texts;
}
