/*
 * Lays out the empty-history card as a column: a scope symbol, the headline, the how-to sentence
 * and, under Wayland only, a note about the hold keys. Stretches above and below keep the group
 * vertically centred. The texts come from HowTo and are put into the desktop's words by
 * DesktopWords. refresh() rebuilds them at construction and on each change of capture mode, hold
 * key or pin behaviour.
 */
#include "EmptyHistoryView.h"

#include "history/HowTo.h"
#include "platform/DesktopSession.h"
#include "platform/DesktopWords.h"
#include "store/Settings.h"
#include "theme/SymbolIcon.h"
#include "theme/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int Spacing = 10;
constexpr qreal ScopeFontSize = 26;
constexpr qreal HeadlineFontSize = 13;
constexpr qreal HowToFontSize = 11;
constexpr int HowToPaddingX = 24;

// Draws the "scope" symbol antialiased, in cyan at light weight, filling its fixed box.
class ScopeSymbol final : public QWidget {
public:
    explicit ScopeSymbol(QWidget *parent)
        : QWidget(parent)
    {
        const QSizeF box = SymbolIcon::boxForFontSize(ScopeFontSize);
        // The box is rounded up to whole pixels, so the widget is never smaller than the box; for
        // example, 31.2 × 28.6 becomes 32 × 29.
        setFixedSize(int(std::ceil(box.width())), int(std::ceil(box.height())));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        SymbolIcon::paint(p, QRectF(rect()), QStringLiteral("scope"), Theme::cyan(),
                          SymbolWeight::Light);
    }
};

QLabel *makeLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text makes characters such as "<" in a translation show literally instead of being
    // read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// Joins the last two words with a no-break space, so a wrapped sentence never leaves its last
// word alone on a line.
QString withoutWidow(QString text)
{
    // Example: in "press and drag" the space at index 9 becomes a no-break space, so "and drag"
    // wraps together. Text with no space, or with its only space at index 0, comes back unchanged.
    const qsizetype lastSpace = text.lastIndexOf(u' ');
    if (lastSpace > 0)
        text[lastSpace] = QChar::Nbsp;
    return text;
}

} // namespace

EmptyHistoryView::EmptyHistoryView(Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_howTo(makeLabel({}, Theme::font(HowToFontSize), Theme::secondaryText(), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing);
    layout->addStretch();
    layout->addWidget(new ScopeSymbol(this), 0, Qt::AlignHCenter);
    layout->addWidget(makeLabel(tr("No measurements yet"),
                                Theme::font(HeadlineFontSize, QFont::Medium), Theme::primaryText(),
                                this));
    m_howTo->setWordWrap(true);
    m_howTo->setContentsMargins(HowToPaddingX, 0, HowToPaddingX, 0);
    layout->addWidget(m_howTo);
    // The note label exists only under Wayland; elsewhere m_sessionNote stays null and
    // sessionNoteText() returns an empty string.
    if (DesktopSession::isWayland()) {
        m_sessionNote = makeLabel({}, Theme::font(HowToFontSize), Theme::secondaryText(), this);
        m_sessionNote->setWordWrap(true);
        m_sessionNote->setContentsMargins(HowToPaddingX, 0, HowToPaddingX, 0);
        layout->addWidget(m_sessionNote);
    }
    layout->addStretch();

    connect(&m_settings, &Settings::captureModeChanged, this, &EmptyHistoryView::refresh);
    connect(&m_settings, &Settings::holdKeyChanged, this, &EmptyHistoryView::refresh);
    connect(&m_settings, &Settings::pinBehaviorChanged, this, &EmptyHistoryView::refresh);
    // Run once here so both labels have text before any change signal arrives.
    refresh();
}

QString EmptyHistoryView::howToText() const
{
    return m_howTo->text();
}

QString EmptyHistoryView::sessionNoteText() const
{
    return m_sessionNote ? m_sessionNote->text() : QString();
}

void EmptyHistoryView::refresh()
{
    // The note depends only on the hold key, but it is rewritten on every refresh together with
    // the sentence.
    if (m_sessionNote) {
        m_sessionNote->setText(
            DesktopWords::display(HowTo::outsideWindowsNote(m_settings.holdKey())));
    }
    // withoutWidow runs last, on the desktop's wording, so the no-break space lands between the
    // two words actually shown at the end.
    m_howTo->setText(withoutWidow(DesktopWords::display(HowTo::sentence(
        m_settings.captureMode(), m_settings.holdKey(), m_settings.pinBehavior()))));
}
