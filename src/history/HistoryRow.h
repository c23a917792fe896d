#pragma once

#include "store/Axis.h"

#include <QCoreApplication>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

// One saved measurement as a row of the history list: the axis glyph, the value with its unit
// and the time of day; a copy pill; the note pill with its copy and clear buttons; and, while
// hovered, a small red delete button over the top-right corner. A value type: the list's
// delegate builds one per painted row from the model and the row's view state. Painting and
// clicking share one geometry, so what is drawn is what is hit.
class HistoryRow {
    Q_DECLARE_TR_FUNCTIONS(HistoryRow)

public:
    enum class Part { None, CopyValue, NoteField, CopyNote, ClearNote, Delete };

    // The row's view state: flags as they are, levels (0...1) as they are painted.
    struct Look {
        bool pxCopied = false;
        bool noteCopied = false;
        qreal pxFlicker = 0;
        qreal noteFlicker = 0;
        qreal hover = 0;
        // The note is being typed in a real line edit laid over the field: leave its text out.
        bool editingNote = false;
    };

    struct Geometry {
        QRectF row;
        QRectF valueBlock;
        QRectF glyph;
        qreal valueBaseline = 0;
        qreal timeBaseline = 0;
        QRectF copyPill;
        QRectF notePill;
        QRectF noteField;
        QRectF copyNote;  // empty while the note is empty
        QRectF clearNote; // empty while the note is empty
        QRectF deleteButton;

        QRectF rectOf(Part part) const;
    };

    static constexpr qreal ValueBlockWidth = 96;
    static constexpr qreal NotePillHeight = 28;
    static constexpr qreal CopyPillHeight = 26;
    static constexpr qreal DeleteSize = 18;
    // The delete button sits this far right of and above the row's top-right corner.
    static constexpr qreal DeleteOffset = 5;
    static constexpr const char *NotePlaceholder = QT_TR_NOOP("add note");

    Axis axis = Axis::Horizontal;
    // The value as shown ("240", "52.9") and its unit ("pt", "mm").
    QString number = QStringLiteral("0");
    QString unit = QStringLiteral("pt");
    QString timeText;
    QString note;
    Look look;

    // "240pt", "52.9mm": the number, then the unit.
    QString valueText() const;
    // "Copy 240pt": the copy pill's help text and the context menu's first item.
    QString copyLabel() const;
    // Help text of a part; empty for parts without one.
    QString helpText(Part part) const;
    // What a screen reader says for the row: "240 points, horizontal, 14:02".
    QString accessibleName() const;
    // What it says for one of the row's parts: "Copy 240pt", "Delete 240 points, ...".
    QString partName(Part part) const;
    // The parts the keyboard and assistive technology reach, in order.
    QList<Part> reachableParts() const;

    Geometry geometry(const QRectF &row) const;
    // The delete button only counts while it is shown (hovered).
    Part partAt(const QRectF &row, const QPointF &point) const;
    void paint(QPainter &painter, const QRectF &row) const;

    // Height of every row (the list adds its own spacing).
    static qreal height();
    static QFont noteFont();

private:
    void paintBackground(QPainter &painter, const Geometry &g) const;
    void paintValueBlock(QPainter &painter, const Geometry &g) const;
    void paintCopyPill(QPainter &painter, const Geometry &g) const;
    void paintNotePill(QPainter &painter, const Geometry &g) const;
    void paintDeleteButton(QPainter &painter, const Geometry &g) const;
};
