/*
 * Builds the custom scale card from Qt widgets styled with stylesheets made from the theme's
 * colours: a title, the "1 pt =" row with number and name fields, a one-line hint, and the Cancel
 * and OK buttons. OK, Return in a field, and Enter or Return on the card all go through accept().
 * accept() parses both fields with CustomScaleInput and then either emits accepted or shows the
 * problem's hint and selects the field at fault. Esc and Cancel only emit cancelled and leave the
 * fields as typed.
 */
#include "history/CustomScaleView.h"

#include "store/CustomScaleInput.h"
#include "theme/KeyboardReach.h"
#include "theme/Theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr qreal CornerRadius = 18;
constexpr qreal Glow = 0.3;
constexpr int Padding = 16;
constexpr int RowSpacing = 8;
constexpr int FieldSpacing = 8;
constexpr qreal TitleFontSize = 13;
constexpr qreal LabelFontSize = 13;
constexpr qreal FieldFontSize = 13;
constexpr qreal HintFontSize = 11;
constexpr qreal ButtonFontSize = 12;
constexpr int NameFieldWidth = 64;
constexpr int ButtonHeight = 26;
// ButtonWidth is a minimum, not a fixed width: makeButton widens a button past it when its text
// needs more room.
constexpr int ButtonWidth = 76;
constexpr int ButtonPaddingX = 12;
// The red the panels use for what needs the user's attention.
const QColor HintRed = QColor::fromRgbF(1.0f, 0.42f, 0.45f);

// Stylesheets take colours as text, so this writes each channel, alpha included, as the integer
// QColor's accessors return.
QString rgba(const QColor &colour)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

QLineEdit *makeField(const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setFont(Theme::font(FieldFontSize, QFont::Medium, Theme::FontDesign::Monospaced));
    field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2;"
                                        " border-radius: 8px; padding: 3px 8px; color: %3;"
                                        " selection-background-color: %4; }"
                                        "QLineEdit:focus { border-color: %5; }")
                             .arg(rgba(Theme::white(0.06)), rgba(Theme::white(0.12)),
                                  rgba(Theme::primaryText()),
                                  rgba(Theme::withOpacity(Theme::cyan(), 0.45)),
                                  rgba(Theme::withOpacity(Theme::cyan(), 0.6))));
    return field;
}

QPushButton *makeButton(const QString &text, bool primary, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFont(Theme::font(ButtonFontSize, QFont::DemiBold));
    // At least the usual width; wider where a translation's word needs it.
    const int textWidth = QFontMetrics(button->font()).horizontalAdvance(text);
    // Example: a label 70 px wide needs 70 + 2·12 = 94 px, which is above the 76 px minimum, so
    // the button is 94×26; a 40 px label stays at 76.
    button->setFixedSize(std::max(ButtonWidth, textWidth + 2 * ButtonPaddingX), ButtonHeight);
    KeyboardReach::button(button);
    button->setCursor(Qt::PointingHandCursor);
    const QColor face = primary ? Theme::cyan() : Theme::white(0.85);
    const QColor fill = primary ? Theme::withOpacity(Theme::cyan(), 0.16) : Theme::white(0.06);
    const QColor pressed = primary ? Theme::withOpacity(Theme::cyan(), 0.3) : Theme::white(0.14);
    const QColor edge = primary ? Theme::withOpacity(Theme::cyan(), 0.45) : Theme::white(0.12);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2;"
                                         " border: 1px solid %3; border-radius: %4px; }"
                                         "QPushButton:pressed { background: %5; }")
                              .arg(rgba(face), rgba(fill), rgba(edge))
                              .arg(ButtonHeight / 2)
                              .arg(rgba(pressed)));
    return button;
}

QLabel *makeLabel(const QString &text, qreal size, QFont::Weight weight, const QColor &colour,
                  QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(Theme::font(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

CustomScaleView::CustomScaleView(QWidget *parent)
    : GlassBackground(GlassStyle{CornerRadius, Glow, false}, parent)
    , m_number(makeField(QStringLiteral("0.0353"), this))
    , m_name(makeField(QStringLiteral("m"), this))
    , m_hint(makeLabel({}, HintFontSize, QFont::Medium, HintRed, this))
    , m_ok(makeButton(tr("OK"), true, this))
    , m_cancel(makeButton(tr("Cancel"), false, this))
{
    // These margins match the 2 * Margin that panelSize() adds, so at that size CardWidth by
    // CardHeight is left inside them.
    setContentsMargins(Margin, Margin, Margin, Margin);
    // This is the same limit the name field's textEdited handler below compares against to show
    // the length hint.
    m_name->setMaxLength(CustomScale::MaxNameLength);
    m_name->setFixedWidth(NameFieldWidth);
    m_number->setAccessibleName(tr("Units per point"));
    m_name->setAccessibleName(tr("Unit name"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Padding, Padding - 2, Padding, Padding);
    layout->setSpacing(RowSpacing);
    layout->addWidget(
        makeLabel(tr("Custom scale"), TitleFontSize, QFont::DemiBold, Theme::primaryText(), this));

    auto *fields = new QHBoxLayout;
    fields->setSpacing(FieldSpacing);
    fields->addWidget(
        makeLabel(tr("1 pt ="), LabelFontSize, QFont::Medium, Theme::secondaryText(), this));
    // Stretch factor 1 gives the number field all of the row's spare width; the name field keeps
    // its fixed 64 px.
    fields->addWidget(m_number, 1);
    fields->addWidget(m_name);
    layout->addLayout(fields);

    // The hint keeps its line when empty, so the card does not jump when it shows.
    m_hint->setFixedHeight(QFontMetrics(m_hint->font()).height());
    layout->addWidget(m_hint);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(FieldSpacing);
    // The leading stretch pushes Cancel and OK to the right edge, with OK last.
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &CustomScaleView::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CustomScaleView::cancelled);
    connect(m_number, &QLineEdit::returnPressed, this, &CustomScaleView::accept);
    connect(m_name, &QLineEdit::returnPressed, this, &CustomScaleView::accept);
    // A hint goes as soon as the user starts putting it right.
    connect(m_number, &QLineEdit::textEdited, m_hint, &QLabel::clear);
    // The name field stops at its longest: say so while typing, rather than drop keys silently.
    connect(m_name, &QLineEdit::textEdited, m_hint, [this](const QString &text) {
        // The hint's text is set on every name edit, so a name edit also clears any hint left by
        // accept(). The length hint shows while the text is at the limit and goes once a character
        // is deleted.
        m_hint->setText(text.size() >= CustomScale::MaxNameLength
                            ? CustomScaleInput::nameLimitHint()
                            : QString());
    });
}

QSize CustomScaleView::panelSize()
{
    // Example: 300 + 2·28 = 356 wide and 148 + 2·28 = 204 high. It is static so the controller can
    // size the panel before it creates the view.
    return {CardWidth + 2 * Margin, CardHeight + 2 * Margin};
}

void CustomScaleView::load(const std::optional<CustomScale> &scale)
{
    // No scale gives empty fields, which leaves the "0.0353" and "m" placeholders showing as
    // examples.
    m_number->setText(scale ? CustomScaleInput::numberText(scale->unitsPerPoint) : QString());
    m_name->setText(scale ? scale->unitName : QString());
    // Without this, a hint from the previous opening would still show on the next one.
    m_hint->clear();
}

void CustomScaleView::focusNumber()
{
    m_number->setFocus(Qt::OtherFocusReason);
    // With the text selected, the first keystroke replaces a loaded number instead of adding to
    // it.
    m_number->selectAll();
}

void CustomScaleView::accept()
{
    const CustomScaleInput::Result result =
        CustomScaleInput::read(m_number->text(), m_name->text());
    if (!result.scale) {
        m_hint->setText(CustomScaleInput::hint(result.problem));
        // Only a name problem points at the name field; any other problem selects the number.
        // Neither field's text is cleared.
        QLineEdit *wrong = result.problem == CustomScaleInput::Problem::Name ? m_name : m_number;
        wrong->setFocus(Qt::OtherFocusReason);
        wrong->selectAll();
        return;
    }
    emit accepted(*result.scale);
}

void CustomScaleView::keyPressEvent(QKeyEvent *event)
{
    // Esc leaves the fields as they are; load() refills them the next time the panel opens.
    if (event->key() == Qt::Key_Escape) {
        emit cancelled();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    GlassBackground::keyPressEvent(event);
}

void CustomScaleView::resizeEvent(QResizeEvent *event)
{
    GlassBackground::resizeEvent(event);
    // The mask is recomputed after every resize; the controller connects this signal to the
    // panel's card shape, so the panel's shape follows the new size.
    emit cardShapeChanged(cardMask());
}
