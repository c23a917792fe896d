#pragma once

#include "theme/SymbolIcon.h"

#include <QColor>
#include <QWidget>

// A symbol image set beside text of a given size, in one colour.
class SymbolView : public QWidget {
    Q_OBJECT
public:
    SymbolView(const QString &symbol, qreal pointSize, const QColor &colour,
               SymbolWeight weight = SymbolWeight::Semibold, QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    QColor m_colour;
    SymbolWeight m_weight;
};
