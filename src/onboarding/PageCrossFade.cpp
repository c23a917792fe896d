/*
 * Lies over the page area and fades a still picture of the leaving page from full opacity to none
 * over the given duration, then drops the picture and hides itself. It ignores the mouse, so the
 * new page beneath can be used during the fade.
 */
#include "onboarding/PageCrossFade.h"

#include "panels/PageParts.h"

#include <QPainter>
#include <QVariantAnimation>

PageCrossFade::PageCrossFade(int durationMs, QWidget *parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(PageParts::easeOut());
    m_animation->setStartValue(1.0);
    m_animation->setEndValue(0.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_opacity = value.toReal();
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_leaving = QPixmap();
        hide();
    });
    hide();
}

void PageCrossFade::start(const QPixmap &leaving, const QPoint &at)
{
    // A start during a running fade stops it and begins again at full opacity with the new
    // picture.
    m_animation->stop();
    m_leaving = leaving;
    m_at = at;
    m_opacity = 1;
    // Covers the whole parent, so `at`, given in the parent's coordinates, places the picture
    // where the old page was.
    setGeometry(parentWidget()->rect());
    show();
    raise();
    m_animation->start();
}

void PageCrossFade::paintEvent(QPaintEvent *)
{
    // Nothing to draw once the finished fade has dropped the picture.
    if (m_leaving.isNull())
        return;
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.drawPixmap(m_at, m_leaving);
}
