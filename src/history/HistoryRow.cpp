/*
 * Lays out, paints and hit-tests one saved measurement from its value fields and its Look.
 * geometry() derives every rectangle from the row rectangle and the shared font metrics. paint()
 * and partAt() both call geometry() first, so each drawn part and its clickable area come from the
 * same numbers. paint() draws in a fixed order that puts the delete button on top, and partAt()
 * checks that button first. The text helpers build tooltip, menu and screen-reader strings from
 * the same number, unit, time and note fields.
 */
#include "HistoryRow.h"

#include "store/NoteText.h"
#include "theme/ContinuousShape.h"
#include "theme/SoftShadow.h"
#include "theme/SymbolIcon.h"
#include "theme/Theme.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Inset of the content area inside the row rectangle. height() also adds PaddingY above and below.
constexpr qreal PaddingX = 10;
constexpr qreal PaddingY = 7;
constexpr qreal Spacing = 8;
constexpr qreal CornerRadius = 14;
// Background opacity at hover 0 and at hover 1. paintBackground interpolates between the two, so
// hover 0.5 gives 0.05.
constexpr qreal FillOpacity = 0.03;
constexpr qreal HoverFillOpacity = 0.07;

constexpr qreal GlyphFontSize = 10;
// Slot for the axis glyph at the block's left edge. The number starts GlyphFrameWidth +
// GlyphSpacing = 18 in from that edge.
constexpr qreal GlyphFrameWidth = 12;
constexpr qreal GlyphSpacing = 6;
constexpr qreal ValueFontSize = 15;
constexpr qreal UnitFontSize = 9;
constexpr qreal ValueUnitSpacing = 1;
constexpr qreal ValueTimeSpacing = 2;
constexpr qreal TimeFontSize = 10;
// Equals GlyphFrameWidth + GlyphSpacing, so the time line starts under the number's first
// character.
constexpr qreal TimeIndent = 18;
// Text opacity at full value flicker. paintValueBlock goes linearly from 1 down to this, so
// flicker 0.5 gives 1 - 0.45 * 0.5 = 0.775.
constexpr qreal FlickerOpacity = 0.55;
constexpr qreal FlickerShadowOpacity = 0.85;
constexpr qreal FlickerShadowRadius = 6;

constexpr qreal PillPaddingX = 10;
constexpr qreal PillSpacing = 4;
constexpr qreal CopyIconFontSize = 10;
constexpr qreal CopyTextFontSize = 11;
// Used only while the pill is not in its copied state. Once copied, the pill is filled with solid
// cyan.
constexpr qreal CopyPillFillOpacity = 0.14;
constexpr qreal CopyPillStrokeOpacity = 0.42;
constexpr qreal CopyPillStrokeWidth = 0.6;

// Gaps between the note pill's left and right ends and the editable field or its buttons.
constexpr qreal NoteLeading = 10;
constexpr qreal NoteTrailing = 7;
constexpr qreal NoteFontSize = 12;
constexpr qreal NoteFillOpacity = 0.06;
constexpr qreal NoteStrokeOpacity = 0.08;
constexpr qreal NoteFlickerStrokeOpacity = 0.55;
constexpr qreal NoteStrokeWidth = 0.5;
constexpr qreal PlaceholderOpacity = 0.3;
constexpr qreal CopyNoteSize = 18;
constexpr qreal CopyNoteFontSize = 9.5;
constexpr qreal CopyNoteIdleOpacity = 0.45;
constexpr qreal ClearNoteSize = 16;
constexpr qreal ClearNoteFontSize = 8.5;
constexpr qreal ClearNoteOpacity = 0.32;

constexpr qreal DeleteFontSize = 8;
constexpr qreal DeleteShadowOpacity = 0.6;
constexpr qreal DeleteShadowRadius = 5;
// Scale of the delete button at hover 0. paintDeleteButton grows it linearly to full size, so
// hover 0.5 gives 0.8.
constexpr qreal DeleteHiddenScale = 0.6;
const QColor DeleteRed = QColor::fromRgbF(1.0f, 0.36f, 0.4f);

// Fonts and metrics that layout, painting and height() all share. Because they share them,
// measured widths always match the drawn text.
struct Fonts {
    QFont value = Theme::font(ValueFontSize, QFont::DemiBold, Theme::FontDesign::Monospaced);
    // Proportional, so a wide unit ("mm") keeps its letters apart as "pt" does.
    QFont unit = Theme::font(UnitFontSize, QFont::Medium);
    QFont time = Theme::font(TimeFontSize, QFont::Normal, Theme::FontDesign::Monospaced);
    QFont copy = Theme::font(CopyTextFontSize, QFont::DemiBold);
    QFont note = Theme::font(NoteFontSize, QFont::Normal);
    QFontMetricsF valueMetrics{value};
    QFontMetricsF unitMetrics{unit};
    QFontMetricsF timeMetrics{time};
    QFontMetricsF copyMetrics{copy};
    // Cap height at the glyph's size, used to centre the axis glyph on the value's capital
    // letters.
    qreal glyphCapHeight = QFontMetricsF(Theme::font(GlyphFontSize, QFont::Bold)).capHeight();
};

const Fonts &fonts()
{
    // Function-local static: it is built on the first call rather than at static initialisation,
    // then reused.
    static const Fonts instance;
    return instance;
}

// Blends all four channels, alpha included. t is clamped to 0...1 so an overshooting level cannot
// leave the colour range; t 0.25 goes a quarter of the way.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// Places SymbolIcon's box for that font size so it is centred on the given point.
QRectF symbolBox(const QPointF &centre, qreal fontSize)
{
    const QSizeF box = SymbolIcon::boxForFontSize(fontSize);
    return QRectF(centre - QPointF(box.width(), box.height()) / 2, box);
}

// Takes x and width as given and centres only vertically within area; the horizontal extent of
// area is ignored.
QRectF centredIn(const QRectF &area, qreal x, qreal width, qreal height)
{
    return QRectF(x, area.center().y() - height / 2, width, height);
}

} // namespace

// The number and unit are joined with no space in between.
QString HistoryRow::valueText() const
{
    return number + unit;
}

QString HistoryRow::copyLabel() const
{
    return tr("Copy %1").arg(valueText());
}

QString HistoryRow::helpText(Part part) const
{
    // Only the three button parts carry help text. NoteField, Delete and None return an empty
    // string, which the delegate reads as no tooltip.
    switch (part) {
    case Part::CopyValue:
        return copyLabel();
    case Part::CopyNote:
        return tr("Copy note");
    case Part::ClearNote:
        return tr("Clear note");
    default:
        return {};
    }
}

QString HistoryRow::accessibleName() const
{
    // The codes are only marked for translation here; tr() translates a word when it is looked up.
    // A unit missing from the table is spoken as its code.
    static const QHash<QString, const char *> unitWords = {
        {QStringLiteral("pt"), QT_TR_NOOP("points")},
        {QStringLiteral("px"), QT_TR_NOOP("pixels")},
        {QStringLiteral("mm"), QT_TR_NOOP("millimetres")},
        {QStringLiteral("cm"), QT_TR_NOOP("centimetres")},
        {QStringLiteral("in"), QT_TR_NOOP("inches")},
    };
    const auto word = unitWords.constFind(unit);
    const QString unitWord = word == unitWords.constEnd() ? unit : tr(*word);
    const QString axisWord = axis == Axis::Horizontal ? tr("horizontal") : tr("vertical");
    // For example "240 points, horizontal, 14:02", with the note appended only when there is one.
    QString name = tr("%1 %2, %3, %4").arg(number, unitWord, axisWord, timeText);
    if (!note.isEmpty())
        name += tr(", note: %1").arg(note);
    return name;
}

QString HistoryRow::partName(Part part) const
{
    switch (part) {
    case Part::CopyValue:
        return copyLabel();
    case Part::NoteField:
        return note.isEmpty() ? tr("Add note") : tr("Note");
    case Part::CopyNote:
        return tr("Copy note");
    case Part::ClearNote:
        return tr("Clear note");
    case Part::Delete:
        // The delete action repeats the full spoken row, so a user knows which row will go.
        return tr("Delete %1").arg(accessibleName());
    case Part::None:
        break;
    }
    return {};
}

QList<HistoryRow::Part> HistoryRow::reachableParts() const
{
    // CopyNote and ClearNote are listed only while there is a note, matching geometry(), which
    // leaves their rectangles empty otherwise.
    if (note.isEmpty())
        return {Part::CopyValue, Part::NoteField, Part::Delete};
    return {Part::CopyValue, Part::NoteField, Part::CopyNote, Part::ClearNote, Part::Delete};
}

QRectF HistoryRow::Geometry::rectOf(Part part) const
{
    switch (part) {
    case Part::CopyValue:
        return copyPill;
    case Part::NoteField:
        return noteField;
    case Part::CopyNote:
        return copyNote;
    case Part::ClearNote:
        return clearNote;
    case Part::Delete:
        return deleteButton;
    case Part::None:
        break;
    }
    // None and any other value give a null rectangle.
    return {};
}

qreal HistoryRow::height()
{
    const Fonts &f = fonts();
    const qreal valueBlock = f.valueMetrics.height() + ValueTimeSpacing + f.timeMetrics.height();
    // The taller of the value block (value line, gap, time line) and the note pill, plus the
    // padding. The sum is rounded up so every row has a whole-pixel height.
    return std::ceil(std::max(valueBlock, NotePillHeight) + 2 * PaddingY);
}

QFont HistoryRow::noteFont()
{
    return fonts().note;
}

// Lays out left to right inside the padded content area: the fixed-width value block, the copy
// pill, then the note pill filling the rest. Each part is centred vertically.
HistoryRow::Geometry HistoryRow::geometry(const QRectF &row) const
{
    const Fonts &f = fonts();
    Geometry g;
    g.row = row;
    const QRectF content = row.adjusted(PaddingX, PaddingY, -PaddingX, -PaddingY);

    const qreal valueHeight = f.valueMetrics.height() + ValueTimeSpacing + f.timeMetrics.height();
    g.valueBlock = centredIn(content, content.left(), ValueBlockWidth, valueHeight);
    // The value baseline sits one ascent below the block top. The time baseline sits one full
    // value line plus ValueTimeSpacing lower, plus the time font's ascent.
    g.valueBaseline = g.valueBlock.top() + f.valueMetrics.ascent();
    g.timeBaseline =
        g.valueBlock.top() + f.valueMetrics.height() + ValueTimeSpacing + f.timeMetrics.ascent();
    // The glyph stands on the value's baseline like a 10-point character.
    const QPointF glyphCentre(g.valueBlock.left() + GlyphFrameWidth / 2,
                              g.valueBaseline - f.glyphCapHeight / 2);
    g.glyph = symbolBox(glyphCentre, GlyphFontSize);

    // The pill's width follows its current label, so switching to "Copied" widens it and the note
    // pill loses the same amount.
    const QString copyText = look.pxCopied ? tr("Copied") : tr("Copy");
    // Padding, icon box, gap, label advance and padding, rounded up to whole pixels.
    const qreal copyWidth = PillPaddingX + SymbolIcon::boxForFontSize(CopyIconFontSize).width() +
                            PillSpacing + f.copyMetrics.horizontalAdvance(copyText) + PillPaddingX;
    g.copyPill =
        centredIn(content, g.valueBlock.right() + Spacing, std::ceil(copyWidth), CopyPillHeight);

    const qreal noteLeft = g.copyPill.right() + Spacing;
    g.notePill =
        centredIn(content, noteLeft, std::max(0.0, content.right() - noteLeft), NotePillHeight);
    // With no note, the field runs to NoteTrailing short of the pill's end. With a note, clear
    // sits at the right, copy sits PillSpacing left of it, and the field stops PillSpacing before
    // copy.
    qreal fieldRight = g.notePill.right() - NoteTrailing;
    if (!note.isEmpty()) {
        g.clearNote =
            centredIn(g.notePill, fieldRight - ClearNoteSize, ClearNoteSize, ClearNoteSize);
        g.copyNote = centredIn(g.notePill, g.clearNote.left() - PillSpacing - CopyNoteSize,
                               CopyNoteSize, CopyNoteSize);
        fieldRight = g.copyNote.left() - PillSpacing;
    }
    const qreal fieldLeft = g.notePill.left() + NoteLeading;
    // Clamped at 0 for the same reason as the note pill.
    g.noteField = QRectF(fieldLeft, g.notePill.top(), std::max(0.0, fieldRight - fieldLeft),
                         g.notePill.height());

    // Measured from the row, not the content area: the button overhangs the top-right corner by
    // DeleteOffset on each side, so it reaches above the row.
    g.deleteButton = QRectF(row.right() - DeleteSize + DeleteOffset, row.top() - DeleteOffset,
                            DeleteSize, DeleteSize);
    return g;
}

HistoryRow::Part HistoryRow::partAt(const QRectF &row, const QPointF &point) const
{
    // The order of checks matters. Delete comes first because it is drawn last over the corner,
    // and it counts only while hover is above 0, since it is invisible otherwise.
    const Geometry g = geometry(row);
    const auto inCircle = [&point](const QRectF &r) {
        const QPointF d = point - r.center();
        // Inside the circle when the squared distance from the centre is at most the squared
        // radius, that is (width/2)².
        return d.x() * d.x() + d.y() * d.y() <= r.width() * r.width() / 4;
    };
    // Uses the same capsule path that painting fills, so the rounded ends are not clickable
    // outside the shape.
    const auto inCapsule = [&point](const QRectF &r) {
        return ContinuousShape::capsule(r).contains(point);
    };
    if (look.hover > 0 && inCircle(g.deleteButton))
        return Part::Delete;
    if (inCapsule(g.copyPill))
        return Part::CopyValue;
    // The note buttons lie inside the note pill, so they are tested before it. They are empty
    // rectangles when there is no note, and empty rectangles are skipped.
    if (!g.copyNote.isEmpty() && g.copyNote.contains(point))
        return Part::CopyNote;
    if (!g.clearNote.isEmpty() && g.clearNote.contains(point))
        return Part::ClearNote;
    if (inCapsule(g.notePill))
        return Part::NoteField;
    return Part::None;
}

void HistoryRow::paint(QPainter &painter, const QRectF &row) const
{
    const Geometry g = geometry(row);
    // Saved and restored so the render hints and the children's state do not leak into the view's
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintBackground(painter, g);
    paintValueBlock(painter, g);
    paintCopyPill(painter, g);
    paintNotePill(painter, g);
    paintDeleteButton(painter, g);
    painter.restore();
}

void HistoryRow::paintBackground(QPainter &painter, const Geometry &g) const
{
    const qreal opacity = FillOpacity + (HoverFillOpacity - FillOpacity) * look.hover;
    painter.fillPath(ContinuousShape::roundedRect(g.row, CornerRadius), Theme::white(opacity));
}

void HistoryRow::paintValueBlock(QPainter &painter, const Geometry &g) const
{
    const Fonts &f = fonts();
    painter.save();
    // The glyph shows which axis was measured: a horizontal or a vertical double arrow.
    SymbolIcon::paint(
        painter, g.glyph,
        QLatin1String(axis == Axis::Horizontal ? "arrow.left.and.right" : "arrow.up.and.down"),
        Theme::cyan(), SymbolWeight::Bold);

    const QPointF valueOrigin(g.valueBlock.left() + GlyphFrameWidth + GlyphSpacing,
                              g.valueBaseline);
    const qreal numberWidth = f.valueMetrics.horizontalAdvance(number);
    const QPointF unitOrigin(valueOrigin.x() + numberWidth + ValueUnitSpacing, g.valueBaseline);
    // A long length or unit name is set smaller, on the same baseline, so the block keeps its
    // width and the copy pill stays where it is.
    const qreal room = g.valueBlock.right() - valueOrigin.x();
    const qreal needed = numberWidth + ValueUnitSpacing + f.unitMetrics.horizontalAdvance(unit);
    // The inner save confines the scale and flicker opacity to the number and unit, so the time
    // line below keeps full size and opacity.
    painter.save();
    if (needed > room) {
        const qreal shrink = room / needed;
        // The scale is applied about valueOrigin, so the baseline's left end stays put while the
        // text shrinks toward it.
        painter.translate(valueOrigin);
        painter.scale(shrink, shrink);
        painter.translate(-valueOrigin);
    }
    const qreal flicker = look.pxFlicker;
    if (flicker > 0) {
        // Outlines of the number and unit at the same origins and in the same fonts as the text.
        // The glow follows the glyphs and is painted first so the text covers it.
        QPainterPath silhouette;
        silhouette.addText(valueOrigin, f.value, number);
        silhouette.addText(unitOrigin, f.unit, unit);
        SoftShadow::paint(painter, silhouette,
                          Theme::withOpacity(Theme::cyan(), FlickerShadowOpacity * flicker),
                          FlickerShadowRadius);
    }
    painter.setOpacity(1.0 - (1.0 - FlickerOpacity) * flicker);
    painter.setFont(f.value);
    // At flicker 0 both pens are their plain colours; at 1 both are cyan.
    painter.setPen(mix(Qt::white, Theme::cyan(), flicker));
    painter.drawText(valueOrigin, number);
    painter.setFont(f.unit);
    painter.setPen(mix(Theme::secondaryText(), Theme::cyan(), flicker));
    painter.drawText(unitOrigin, unit);
    painter.restore();

    painter.setFont(f.time);
    painter.setPen(Theme::secondaryText());
    // The time is cut with an ellipsis to the block width less the indent, so it never runs into
    // the copy pill.
    const QString time =
        f.timeMetrics.elidedText(timeText, Qt::ElideRight, g.valueBlock.width() - TimeIndent);
    painter.drawText(QPointF(g.valueBlock.left() + TimeIndent, g.timeBaseline), time);
    painter.restore();
}

void HistoryRow::paintCopyPill(QPainter &painter, const Geometry &g) const
{
    const Fonts &f = fonts();
    painter.save();
    const QColor cyan = Theme::cyan();
    painter.fillPath(ContinuousShape::capsule(g.copyPill),
                     look.pxCopied ? cyan : Theme::withOpacity(cyan, CopyPillFillOpacity));
    // Black on the solid cyan fill once copied, otherwise cyan on the faint fill. The icon and the
    // label use the same face colour.
    const QColor face = look.pxCopied ? QColor(Qt::black) : cyan;
    const QSizeF icon = SymbolIcon::boxForFontSize(CopyIconFontSize);
    const QRectF iconRect(g.copyPill.left() + PillPaddingX,
                          g.copyPill.center().y() - icon.height() / 2, icon.width(), icon.height());
    SymbolIcon::paint(painter, iconRect, QLatin1String(look.pxCopied ? "checkmark" : "doc.on.doc"),
                      face, SymbolWeight::Semibold);
    painter.setFont(f.copy);
    painter.setPen(face);
    // The label box spans from after the icon to the right padding; its text is centred
    // vertically.
    const QRectF textRect(iconRect.right() + PillSpacing, g.copyPill.top(),
                          g.copyPill.right() - PillPaddingX - iconRect.right() - PillSpacing,
                          g.copyPill.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     look.pxCopied ? tr("Copied") : tr("Copy"));
    // The outline is stroked last and inside the capsule, so it stays within the pill's filled
    // area.
    painter.setPen(QPen(Theme::withOpacity(cyan, CopyPillStrokeOpacity), CopyPillStrokeWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(
        ContinuousShape::insideStroke(g.copyPill, g.copyPill.height() / 2, CopyPillStrokeWidth));
    painter.restore();
}

void HistoryRow::paintNotePill(QPainter &painter, const Geometry &g) const
{
    const Fonts &f = fonts();
    painter.save();
    const qreal flicker = look.noteFlicker;
    painter.fillPath(ContinuousShape::capsule(g.notePill), Theme::white(NoteFillOpacity));
    // The outline turns from a faint white toward cyan as the note flicker level rises.
    const QColor stroke = mix(Theme::white(NoteStrokeOpacity),
                              Theme::withOpacity(Theme::cyan(), NoteFlickerStrokeOpacity), flicker);
    painter.setPen(QPen(stroke, NoteStrokeWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(
        ContinuousShape::insideStroke(g.notePill, g.notePill.height() / 2, NoteStrokeWidth));

    // While the line edit lies over the field, the painted text is left out so the two do not show
    // doubled.
    if (!look.editingNote) {
        painter.setFont(f.note);
        const QFontMetricsF metrics(f.note);
        if (note.isEmpty()) {
            painter.setPen(Theme::white(PlaceholderOpacity));
            painter.drawText(g.noteField, Qt::AlignLeft | Qt::AlignVCenter, tr(NotePlaceholder));
        } else {
            painter.setPen(mix(Qt::white, Theme::cyan(), flicker));
            // The note passes through NoteText::shown and is then cut with an ellipsis to the
            // field's width on a single line.
            painter.drawText(
                g.noteField, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                metrics.elidedText(NoteText::shown(note), Qt::ElideRight, g.noteField.width()));
        }
    }

    // copyNote and clearNote are set together in geometry(), so testing one covers both buttons.
    if (!g.copyNote.isEmpty()) {
        SymbolIcon::paint(painter, symbolBox(g.copyNote.center(), CopyNoteFontSize),
                          QLatin1String(look.noteCopied ? "checkmark" : "doc.on.doc"),
                          look.noteCopied ? Theme::cyan() : Theme::white(CopyNoteIdleOpacity),
                          SymbolWeight::Semibold);
        SymbolIcon::paint(painter, symbolBox(g.clearNote.center(), ClearNoteFontSize),
                          QStringLiteral("xmark"), Theme::white(ClearNoteOpacity),
                          SymbolWeight::Semibold);
    }
    painter.restore();
}

void HistoryRow::paintDeleteButton(QPainter &painter, const Geometry &g) const
{
    // Nothing is drawn at hover 0, which matches partAt ignoring the button then.
    if (look.hover <= 0)
        return;
    painter.save();
    // Opacity and size both follow hover, with the scale taken about the centre so the button
    // grows in place.
    painter.setOpacity(look.hover);
    const QPointF centre = g.deleteButton.center();
    const qreal scale = DeleteHiddenScale + (1.0 - DeleteHiddenScale) * look.hover;
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    QPainterPath circle;
    circle.addEllipse(g.deleteButton);
    // Shadow first, then the red fill, then the white cross on top.
    SoftShadow::paint(painter, circle, Theme::withOpacity(DeleteRed, DeleteShadowOpacity),
                      DeleteShadowRadius);
    painter.fillPath(circle, DeleteRed);
    SymbolIcon::paint(painter, symbolBox(centre, DeleteFontSize), QStringLiteral("xmark"),
                      Qt::white, SymbolWeight::Heavy);
    painter.restore();
}
