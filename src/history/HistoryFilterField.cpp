/*
 * Paints the filter line's capsule and magnifier, and lays a frameless, transparent QLineEdit and
 * a clear button over them. capsuleRect is shared by paintEvent and layoutParts, and layoutParts
 * runs on every resize, so the edit and the button follow the painted shape. Edits are passed on
 * as textChanged and show the clear button only while there is text. Esc in the edit and the clear
 * button both empty the text first, so textChanged reports the empty query before closeRequested.
 */
#include "HistoryFilterField.h"

#include "theme/ContinuousShape.h"
#include "theme/IconButton.h"
#include "theme/KeyboardReach.h"
#include "theme/SymbolIcon.h"
#include "theme/Theme.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace {

// The capsule matches the rows' note pills: inset like the list's rows, the same faint fill.
constexpr qreal InsetX = 10;
// In the 40-high widget this leaves 6 above and 6 below the capsule.
constexpr qreal CapsuleHeight = 28;
constexpr qreal FillOpacity = 0.06;
constexpr qreal OutlineOpacity = 0.12;
constexpr qreal OutlineWidth = 0.5;
constexpr qreal GlassSize = 12;
constexpr qreal GlassOpacity = 0.45;
constexpr qreal PaddingLeading = 10;
constexpr qreal GlassSpacing = 6;
constexpr int ClearSize = 20;
constexpr qreal PaddingTrailing = 4;
constexpr qreal FontSize = 12;
constexpr qreal PlaceholderOpacity = 0.3;
constexpr qreal SelectionOpacity = 0.35;

} // namespace

HistoryFilterField::HistoryFilterField(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_clear(new IconButton(QStringLiteral("xmark"), Theme::white(0.6), this))
{
    setFixedHeight(Height);
    m_edit->setFrame(false);
    m_edit->setFont(Theme::font(FontSize));
    m_edit->setPlaceholderText(tr(Placeholder));
    m_edit->setAccessibleName(tr("Filter"));
    m_edit->setAttribute(Qt::WA_TranslucentBackground);
    m_edit->setTextMargins(0, 0, 0, 0);
    QPalette palette = m_edit->palette();
    // A transparent base lets the painted capsule show through the edit.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::PlaceholderText, Theme::white(PlaceholderOpacity));
    palette.setColor(QPalette::Highlight, Theme::withOpacity(Theme::cyan(), SelectionOpacity));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    m_edit->setPalette(palette);
    // Lets eventFilter see Esc before the edit handles it.
    m_edit->installEventFilter(this);

    KeyboardReach::button(m_clear);
    m_clear->setAccessibleName(tr("Clear filter"));
    m_clear->setToolTip(tr("Clear filter"));
    m_clear->setFixedSize(ClearSize, ClearSize);
    // Stays hidden until the text is non-empty, so opening with empty text keeps it hidden.
    m_clear->hide();

    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        emit textChanged(text);
    });
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        m_edit->clear();
        emit closeRequested();
    });
    // Focusing the field focuses the edit.
    setFocusProxy(m_edit);
}

QString HistoryFilterField::text() const
{
    return m_edit->text();
}

QRectF HistoryFilterField::capsuleRect() const
{
    // For a 400-wide widget this gives x 10, y 6, and a capsule 380 by 28.
    return QRectF(InsetX, (height() - CapsuleHeight) / 2, width() - 2 * InsetX, CapsuleHeight);
}

void HistoryFilterField::open(const QString &text)
{
    show();
    // Any reason but a shortcut or Tab: those select the whole text, and the next key typed
    // would replace the first.
    m_edit->setFocus(Qt::OtherFocusReason);
    m_edit->setText(text);
    // Moves the cursor to the end without selecting, so typing continues the text.
    m_edit->end(false);
}

bool HistoryFilterField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        m_edit->clear();
        emit closeRequested();
        // Returning true consumes the Esc, so the key goes no further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HistoryFilterField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void HistoryFilterField::layoutParts()
{
    const QRectF capsule = capsuleRect();
    // The text starts past the glass: 10 + 10 + 12 + 6 = 38.
    const qreal left = capsule.left() + PaddingLeading + GlassSize + GlassSpacing;
    const qreal clearLeft = capsule.right() - PaddingTrailing - ClearSize;
    m_clear->move(int(clearLeft), int(capsule.center().y() - ClearSize / 2.0));
    // For a 400-wide widget, the button sits at x 366 and the edit spans 38 to 364, 24 high from y
    // 8, clear of the capsule's outline.
    m_edit->setGeometry(
        QRectF(left, capsule.top() + 2, clearLeft - left - 2, capsule.height() - 4).toRect());
}

void HistoryFilterField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = capsuleRect();
    const QPainterPath shape = ContinuousShape::capsule(capsule);
    p.fillPath(shape, Theme::white(FillOpacity));
    // Stroked inside the edge, like the rows' pills.
    const qreal half = OutlineWidth / 2;
    p.setPen(QPen(Theme::white(OutlineOpacity), OutlineWidth));
    // Half of a pen lies on each side of a path, so insetting by half the width keeps the 0.5
    // stroke within the fill.
    p.drawPath(ContinuousShape::capsule(capsule.adjusted(half, half, -half, -half)));

    // The glass sits 10 in from the capsule's left and is centred vertically: x 20, y 14 in the
    // 40-high widget.
    const QRectF glass(capsule.left() + PaddingLeading, capsule.center().y() - GlassSize / 2,
                       GlassSize, GlassSize);
    SymbolIcon::paint(p, glass, QStringLiteral("magnifyingglass"), Theme::white(GlassOpacity),
                      SymbolWeight::Semibold);
}
