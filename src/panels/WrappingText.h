#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// A paragraph that wraps onto as many lines as it needs and is never truncated: it takes the
// width it is given and asks for the height its lines need, with extra space between lines.
class WrappingText : public QWidget {
    Q_OBJECT
public:
    WrappingText(const QString &text, const QFont &font, const QColor &colour,
                 qreal lineSpacing = 0, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor colour() const { return m_colour; }
    void setTextStyle(const QFont &font, const QColor &colour);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Layout {
        QList<QPair<int, int>> lines; // start and length of each line
        qreal height = 0;
    };
    Layout layoutFor(qreal width) const;

    QString m_text;
    QFont m_font;
    QColor m_colour;
    qreal m_lineSpacing = 0;
};
