#pragma once

#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

// Lies over the page area while one page replaces another: it shows a picture of the page that
// left and fades it out with an ease-out curve, so the new page appears beneath it.
class PageCrossFade : public QWidget {
    Q_OBJECT
public:
    PageCrossFade(int durationMs, QWidget *parent);

    // Starts fading out `leaving` (a picture of the old page at `at`, in this widget's parent).
    void start(const QPixmap &leaving, const QPoint &at);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_leaving;
    QPoint m_at;
    qreal m_opacity = 0;
    QVariantAnimation *m_animation = nullptr;
};
