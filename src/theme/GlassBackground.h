#pragma once

#include "theme/GlassCard.h"

#include <QWidget>

// A widget that looks like a glass card. The card fills the contents rectangle; the contents
// margins leave room for the glow and drop shadow (a panel uses 28 points). Give it a layout
// for its content: children are painted over the fill, and the border is painted over them.
class GlassBackground : public QWidget {
    Q_OBJECT
public:
    explicit GlassBackground(const GlassStyle &style = {}, QWidget *parent = nullptr);

    GlassStyle glassStyle() const { return m_style; }
    void setGlassStyle(const GlassStyle &style);

    // Hidden when the window is masked to the card because no compositor runs.
    GlassShadows shadows() const { return m_shadows; }
    void setShadows(GlassShadows shadows);

    // Translucent over the desktop's blur, solid elsewhere; the panel showing the card decides.
    GlassFill fill() const { return m_fill; }
    void setFill(GlassFill fill);

    QRectF cardRect() const;
    // The card's shape in this widget's coordinates. Without a compositor a panel hides the
    // shadows and masks its window with this (mapped to the window), so the transparent margin
    // is not painted black.
    QRegion cardMask() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class BorderLayer;

    GlassStyle m_style;
    GlassShadows m_shadows = GlassShadows::Shown;
    GlassFill m_fill = GlassFill::Translucent;
    BorderLayer *m_border = nullptr;
};
