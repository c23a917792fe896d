#pragma once

#include <QColor>
#include <QWidget>

// A flat card behind a group of controls: a rounded rectangle with continuous corners, filled
// and bordered (stroked inside its edge). Give it a layout for its content.
class CardFrame : public QWidget {
    Q_OBJECT
public:
    struct Look {
        qreal radius = 0; // below zero: a capsule
        QColor fill = Qt::transparent;
        QColor border = Qt::transparent;
        qreal borderWidth = 0;
    };

    explicit CardFrame(const Look &look, QWidget *parent = nullptr);

    Look look() const { return m_look; }
    void setLook(const Look &look);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
};
