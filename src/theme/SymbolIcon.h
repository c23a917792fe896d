#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

class QPainter;

// Stroke weight of a symbol, following the weight of the font it stands beside.
enum class SymbolWeight { Light, Regular, Medium, Semibold, Bold, Heavy };

// The program's own line icons, looked up by the names of the system symbols they replace
// ("ruler", "doc.on.doc", "eye.slash", ...). Each is drawn in one tint colour (its opacity
// included) at paint time; renderings are cached. An unknown name gives an empty result.
class SymbolIcon {
public:
    static QStringList names();
    static bool has(const QString &name);

    // `size` in logical pixels, rendered for `devicePixelRatio`.
    static QPixmap pixmap(const QString &name, const QSize &size, const QColor &colour,
                          qreal devicePixelRatio = 1.0,
                          SymbolWeight weight = SymbolWeight::Semibold);
    // Draws the symbol filling `rect` (square icons: keep `rect` square). Returns false, drawing
    // nothing, for an unknown name.
    static bool paint(QPainter &painter, const QRectF &rect, const QString &name,
                      const QColor &colour, SymbolWeight weight = SymbolWeight::Semibold);
    // The square box a symbol takes beside text set in a font of `pointSize`.
    static QSizeF boxForFontSize(qreal pointSize);
    // A multi-size icon for menus and the tray.
    static QIcon icon(const QString &name, const QColor &colour,
                      SymbolWeight weight = SymbolWeight::Regular);
};
