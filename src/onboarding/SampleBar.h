#pragma once

#include <QWidget>

class QVariantAnimation;

// The stand-in for a measurement left on screen: "0", a glowing cyan bar over the free width
// and a "240pt" tag. It dims while the sample pins are hidden.
class SampleBar : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal HiddenOpacity = 0.12;

    explicit SampleBar(QWidget *parent = nullptr);

    // Fades to HiddenOpacity when dimmed, back to full otherwise.
    void setDimmed(bool dimmed);
    bool isDimmed() const { return m_dimmed; }
    // The opacity the bar is heading to (or at, once the fade is over).
    qreal targetOpacity() const { return m_dimmed ? HiddenOpacity : 1.0; }
    qreal opacity() const { return m_opacity; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_dimmed = false;
    qreal m_opacity = 1.0;
    QVariantAnimation *m_fade = nullptr;
};
