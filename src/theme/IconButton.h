#pragma once

#include <QAbstractButton>
#include <QColor>

// A small round toolbar button: a symbol on a faint white circle, brighter while the pointer is
// over it. The circle is the click area. Connect `clicked` for its action.
class IconButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal kSize = 24;
    static constexpr qreal kSymbolFontSize = 11;

    IconButton(const QString &symbol, const QColor &tint, QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    QColor tint() const { return m_tint; }
    void setTint(const QColor &tint);
    bool isHovering() const { return m_hovering; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The button's face in a 24 x 24 `frame`, for views that paint rather than host widgets.
    static void paint(QPainter &painter, const QRectF &frame, const QString &symbol,
                      const QColor &tint, bool hovering);
    // Whether `point` lies on the circle of a face painted in `frame`.
    static bool hitsCircle(const QRectF &frame, const QPointF &point);

signals:
    void hoveringChanged(bool hovering);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void setHovering(bool hovering);

    QString m_symbol;
    QColor m_tint;
    bool m_hovering = false;
};
