/*
 * Builds a HistoryView over HistoryFixture's store, settings, overlay, clock and pasteboard, and
 * gives helpers that find a measurement's row parts and press them. open() must run before any
 * helper, since they all go through view. Part rectangles are worked out again from the delegate
 * on each call, in viewport coordinates.
 */
#pragma once

#include "HistoryFixture.h"
#include "history/HistoryListModel.h"
#include "history/HistoryListView.h"
#include "history/HistoryRowDelegate.h"
#include "history/HistoryRowStates.h"
#include "history/HistoryView.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

// A history view on screen (offscreen), its list laid out, with helpers to find and press the
// parts of a measurement's row the way a person would.
struct HistoryViewFixture : HistoryFixture {
    std::unique_ptr<HistoryView> view;

    void open(const QDateTime &now = localTime(2025, 3, 7, 9, 0))
    {
        view = std::make_unique<HistoryView>(store, settings, overlay, clock, pasteboard, nullptr,
                                             fixedCalendar(now));
        view->resize(HistoryView::panelSize());
        view->show();
        QApplication::processEvents();
        // Forces the list layout, so visualRect is valid before the first geometry() call.
        list()->doItemsLayout();
        // Turns off row animation, so tests can read a row's changed state straight away.
        view->rowStates()->setAnimated(false);
    }

    HistoryListView *list() const { return view->listView(); }
    QWidget *viewport() const { return list()->viewport(); }
    HistoryListModel *model() const { return view->model(); }

    QModelIndex indexOf(const QUuid &id) const { return model()->index(model()->rowForId(id)); }
    HistoryRow row(const QUuid &id) const { return list()->rowDelegate()->rowFor(indexOf(id)); }
    HistoryRow::Geometry geometry(const QUuid &id) const
    {
        const QModelIndex index = indexOf(id);
        // rowRect turns the item's visual rect into the row's rectangle, and the row lays out its
        // parts inside it.
        return row(id).geometry(HistoryRowDelegate::rowRect(list()->visualRect(index), index));
    }
    HistoryRowStates::Flags flags(const QUuid &id) const { return view->rowStates()->flags(id); }

    void hover(const QUuid &id)
    {
        QTest::mouseMove(viewport(), geometry(id).row.center().toPoint());
    }
    void click(const QRectF &part)
    {
        // Presses at the part's centre on the viewport, where the delegate's hit tests run.
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, part.center().toPoint());
    }
    QLineEdit *editor() const { return list()->rowDelegate()->noteEditor(); }
};
