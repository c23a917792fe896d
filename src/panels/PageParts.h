#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QBoxLayout;
class QEasingCurve;
class QLabel;
class QWidget;
class WrappingText;

// Small building blocks the panels' pages share (walkthrough, calibration card). Texts given here
// are the program's macOS wording; they are shown in the desktop's words.
namespace PageParts {

// A single-line text.
QLabel *label(const QString &text, const QFont &font, const QColor &colour, QWidget *parent);
// A page title in the primary colour; it wraps onto a second line where it must.
QLabel *title(const QString &text, qreal size, QWidget *parent);
// A page body in the secondary style that wraps and never truncates.
WrappingText *body(const QString &text, qreal size, qreal lineSpacing, QWidget *parent);
// A full-width hairline rectangle 1 point high.
QWidget *divider(qreal opacity, QWidget *parent);
// A vertical stack with no margins; children take the full width unless aligned.
QBoxLayout *column(int spacing);
// A horizontal stack with no margins.
QBoxLayout *row(int spacing);
// The view toolkit's ease-out curve, for page, dot and dimming changes.
QEasingCurve easeOut();

} // namespace PageParts
