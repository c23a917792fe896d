#pragma once

#include <QWidget>

// A key cap's measures. The default is the look's; narrower forms fit caps into tight places.
struct KeyCapForm {
    qreal fontSize = 10;
    qreal paddingX = 5;
    // The cap's fill: white at 0.16 by default; a dark cap lets light text stand out on a
    // bright, tinted background.
    bool darkFill = false;
};

// A key or modifier glyph on a small rounded cap, shown inside text ("⌃⇧", "esc"). The text
// takes its colour from the surroundings (the widget's foreground role).
class KeyCap : public QWidget {
    Q_OBJECT
public:
    explicit KeyCap(const QString &text = {}, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    using Form = KeyCapForm;

    // 10-point semibold monospaced (or the form's size).
    static QFont font(const Form &form = {});
    // The text's width plus 10 points, its line height plus 3.
    static QSizeF sizeFor(const QString &text, const Form &form = {});
    // A cap filling `cap` (as large as sizeFor gives), for views that paint rather than host
    // widgets.
    static void paint(QPainter &painter, const QRectF &cap, const QString &text,
                      const QColor &textColour, const Form &form = {});

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
