#pragma once

#include "FakePasteboard.h"
#include "ScratchStores.h"
#include "overlay/ScreenModel.h"
#include "overlay/ScreenOverlayView.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

// One screen's model and scene over scratch stores, a fake pasteboard and a manual clock, with
// helpers to drive the pointer and to look at what the scene paints.
class OverlayViewFixture : public ::testing::Test {
protected:
    void makeScene(QSize size = {1440, 900}, qreal scale = 1)
    {
        scene.reset();
        const QRect geometry(QPoint(0, 0), size);
        model =
            std::make_unique<ScreenModel>(ScreenInfo{{}, geometry, geometry, scale}, stores.history,
                                          stores.settings, stores.clock, nullptr, nullptr);
        scene =
            std::make_unique<ScreenOverlayView>(*model, stores.settings, stores.clock, pasteboard);
        scene->resize(size);
    }

    // What the scene shows in `area` (the whole scene by default), over a transparent desktop.
    QImage render(QRect area = {}, qreal ratio = 1) const
    {
        if (area.isNull())
            area = scene->rect();
        QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        scene->render(&image, QPoint(), QRegion(area), QWidget::DrawChildren);
        return image;
    }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, scene->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(scene.get(), &event);
    }
    void press(QPointF at) { mouse(QEvent::MouseButtonPress, at); }
    void move(QPointF at) { mouse(QEvent::MouseMove, at); }
    void release(QPointF at) { mouse(QEvent::MouseButtonRelease, at); }
    void drag(QPointF from, QPointF to)
    {
        press(from);
        move(to);
        release(to);
    }
    void click(QPointF at)
    {
        press(at);
        release(at);
    }

    // A measurement made with the mouse while the screen measures; leaves a pin.
    void measure(QPointF from, QPointF to)
    {
        model->setMeasuring(true);
        drag(from, to);
        model->setMeasuring(false);
        scene->finishAnimations();
    }

    static QColor pixel(const QImage &image, QPointF at)
    {
        const qreal r = image.devicePixelRatio();
        return image.pixelColor(QPoint(int(at.x() * r), int(at.y() * r)));
    }

    ScratchStores stores;
    FakePasteboard pasteboard;
    std::unique_ptr<ScreenModel> model;
    std::unique_ptr<ScreenOverlayView> scene;
};
