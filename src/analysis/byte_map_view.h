// SPDX-License-Identifier: MIT
// The map of the data memory on screen and on paper: the two CANopen arrays and the two IO-Link
// areas as grids of bytes (50 to a line) coloured by their users, conflicts in red, and the
// legend; the drawing scales to the widget. The pointer resting on a byte names its rows; a
// click on a used byte reports it.
#pragma once

#include "analysis/project_check.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <optional>
#include <utility>

class ByteMapView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ByteMapView)
public:
    explicit ByteMapView(QWidget *parent = nullptr);

    // The check to draw; it must outlive the view or be replaced before it goes.
    void setCheck(const ProjectCheck *check);

    // Draws the whole map, legend included, scaled into target and centred there.
    void render(QPainter &painter, const QRectF &target) const;

    // The byte under a point of the widget, if any.
    [[nodiscard]] std::optional<std::pair<DataArea, int>> byteAt(const QPointF &point) const;
    // The centre of a byte in the widget's coordinates.
    [[nodiscard]] QPointF centreOf(DataArea area, int byte) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    // A click on a byte that some row uses.
    void byteClicked(DataArea area, int byte);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The part of the widget the map is drawn into.
    [[nodiscard]] QRectF mapRect() const;
    // Where the map stands in the widget: scale and offset of the natural layout.
    [[nodiscard]] std::pair<qreal, QPointF> placement(const QRectF &target) const;

    const ProjectCheck *m_check = nullptr;
};
