// SPDX-License-Identifier: MIT
#include "analysis/byte_map_view.h"

#include "analysis/map_svg.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The natural layout, in units of one byte cell: the In and Out arrays side by side above the
// read and write areas, each grid under its title, the legend at the foot.
constexpr qreal Cell = 10;
// A box is one unit smaller than its cell, so a one-unit strip of the white background shows
// between neighbouring bytes.
constexpr qreal Box = 9;
constexpr qreal Label = 36;
constexpr qreal Title = 22;
constexpr qreal Gap = 28;
// With 50 columns a grid is 36 + 50 × 10 = 536 units wide, so the two grids and the gap make Width
// 2 × 536 + 28 = 1100 units.
constexpr qreal GridWidth = Label + MapColumns * Cell;
constexpr qreal Width = 2 * GridWidth + Gap;
constexpr qreal LegendHeight = 24;

int lines(DataArea area)
{
    // Rounds up, so a partly filled last line still counts: 101 bytes give (101 + 49) / 50 = 3
    // lines, the last holding one byte.
    return (areaSize(area) + MapColumns - 1) / MapColumns;
}

qreal mapHeight()
{
    // The upper row's height comes from the CanopenIn array, which has the same size as
    // CanopenOut; the lower row's height comes from the IOLink read area.
    return Title + lines(DataArea::CanopenIn) * Cell + Gap + Title + lines(DataArea::IOLinkRead) * Cell + Gap
        + LegendHeight;
}

// The top left corner of the area's first byte in the natural layout.
QPointF gridOrigin(DataArea area)
{
    // Out and write areas stand in the right column, one grid width and a gap further on; the
    // IO-Link areas stand in the lower row, under the CANopen row and a gap. The returned x skips
    // the label column and y skips the title, so the point is the first byte's box itself.
    const bool right = area == DataArea::CanopenOut || area == DataArea::IOLinkWrite;
    const bool lower = area == DataArea::IOLinkRead || area == DataArea::IOLinkWrite;
    const qreal top = lower ? Title + lines(DataArea::CanopenIn) * Cell + Gap : 0;
    return {(right ? GridWidth + Gap : 0) + Label, top + Title};
}

QColor colourOf(ByteShade shade)
{
    // shadeColour gives 0xRRGGBB with no alpha; or-ing in 0xFF000000 makes the colour fully
    // opaque.
    return QColor::fromRgb(QRgb(0xFF000000u | shadeColour(shade)));
}

} // namespace

ByteMapView::ByteMapView(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"ByteMapView"_s);
    // Tooltips come as ToolTip events and clicks as presses, so no move events are needed.
    setMouseTracking(false);
    // Filling with the white palette is what paints the gaps between the boxes white.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void ByteMapView::setCheck(const ProjectCheck *check)
{
    m_check = check;
    update();
}

QSize ByteMapView::sizeHint() const
{
    // The extra 16 pixels match the 8-pixel border that mapRect takes on each side.
    return QSize(int(Width) + 16, int(mapHeight()) + 16);
}

QSize ByteMapView::minimumSizeHint() const
{
    // Below its natural size the drawing only shrinks, since placement scales it to whatever space
    // it gets.
    return QSize(int(Width / 2), int(mapHeight() / 2));
}

QRectF ByteMapView::mapRect() const
{
    return QRectF(rect()).adjusted(8, 8, -8, -8);
}

std::pair<qreal, QPointF> ByteMapView::placement(const QRectF &target) const
{
    // The smaller of the two ratios keeps the proportions and fits the whole map, and the offset
    // centres it in the other direction. For a target 550 wide and very tall, scale is 0.5 and the
    // map sits halfway down.
    const qreal scale = std::min(target.width() / Width, target.height() / mapHeight());
    const QPointF offset(target.left() + (target.width() - Width * scale) / 2,
                         target.top() + (target.height() - mapHeight() * scale) / 2);
    return {scale, offset};
}

void ByteMapView::render(QPainter &painter, const QRectF &target) const
{
    const auto [scale, offset] = placement(target);
    painter.save();
    // Translating first and then scaling lets everything below be drawn in natural units.
    painter.translate(offset);
    painter.scale(scale, scale);
    QFont font = painter.font();
    // Pixel sizes are in natural units too, so the text scales with the grids.
    font.setPixelSize(12);

    for (const DataArea area : DataAreas) {
        const QPointF origin = gridOrigin(area);
        font.setBold(true);
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(QColor(0x33, 0x33, 0x33));
        painter.drawText(QPointF(origin.x() - Label, origin.y() - 8),
                         u"%1 (bytes 0 to %2)"_s.arg(areaName(area), QString::number(areaSize(area) - 1)));
        font.setBold(false);
        font.setPixelSize(9);
        painter.setFont(font);
        for (int line = 0; line < lines(area); line += 5) {
            painter.drawText(QRectF(origin.x() - Label, origin.y() + line * Cell - 1, Label - 4, Cell),
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(line * MapColumns));
        }
        std::array<QColor, ByteShadeCount> colours;
        for (int shade = 0; shade < ByteShadeCount; ++shade)
            colours[std::size_t(shade)] = colourOf(ByteShade(shade));
        for (int byte = 0; byte < areaSize(area); ++byte) {
            // With no check set, every byte is drawn as unused.
            const ByteShade shade = m_check ? m_check->area(area).shades[std::size_t(byte)] : ByteShade::Unused;
            painter.fillRect(QRectF(origin.x() + (byte % MapColumns) * Cell, origin.y() + (byte / MapColumns) * Cell,
                                    Box, Box),
                             colours[std::size_t(shade)]);
        }
    }

    font.setPixelSize(12);
    painter.setFont(font);
    qreal x = Label;
    const qreal y = mapHeight() - LegendHeight + 8;
    for (int shade = 0; shade < ByteShadeCount; ++shade) {
        const QString name = shadeName(ByteShade(shade));
        painter.fillRect(QRectF(x, y, 12, 12), colourOf(ByteShade(shade)));
        painter.drawText(QPointF(x + 16, y + 11), name);
        // The next swatch starts after this swatch, a 4-unit space, the name as this font measures
        // it and a 20-unit gap.
        x += 16 + painter.fontMetrics().horizontalAdvance(name) + 20;
    }
    painter.restore();
}

std::optional<std::pair<DataArea, int>> ByteMapView::byteAt(const QPointF &point) const
{
    // Uses the same rectangle and placement as paintEvent, so hits match what is drawn.
    const auto [scale, offset] = placement(mapRect());
    // A widget narrower or lower than its two 8-pixel borders gives a scale of zero or less, and
    // then no byte can be found.
    if (scale <= 0)
        return std::nullopt;
    const QPointF natural = (point - offset) / scale;
    for (const DataArea area : DataAreas) {
        const QPointF at = natural - gridOrigin(area);
        if (at.x() < 0 || at.y() < 0)
            continue;
        // The whole cell counts, so a point in the white gap belongs to the byte to its upper
        // left.
        const int column = int(at.x() / Cell);
        const int line = int(at.y() / Cell);
        // Without the column limit, a point over the right grid would read as a byte past column
        // 50 of the left grid.
        if (column >= MapColumns || line >= lines(area))
            continue;
        const int byte = line * MapColumns + column;
        // The last line may be only partly filled; points past its final byte hit nothing.
        if (byte < areaSize(area))
            return std::pair{area, byte};
    }
    return std::nullopt;
}

QPointF ByteMapView::centreOf(DataArea area, int byte) const
{
    const auto [scale, offset] = placement(mapRect());
    // Adding half a box, not half a cell, gives the centre of the coloured square.
    const QPointF natural = gridOrigin(area) + QPointF((byte % MapColumns) * Cell + Box / 2, (byte / MapColumns) * Cell + Box / 2);
    return offset + natural * scale;
}

void ByteMapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    render(painter, mapRect());
}

void ByteMapView::mousePressEvent(QMouseEvent *event)
{
    const auto hit = byteAt(event->position());
    // Only bytes that some row uses are reported; clicks elsewhere only reach the base handler.
    if (m_check && hit && !m_check->area(hit->first).users[std::size_t(hit->second)].isEmpty())
        emit byteClicked(hit->first, hit->second);
    QWidget::mousePressEvent(event);
}

bool ByteMapView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const auto hit = byteAt(help->pos());
        if (m_check && hit)
            QToolTip::showText(help->globalPos(), byteDescription(*m_check, hit->first, hit->second), this);
        else
            QToolTip::hideText();
        // The event counts as handled even when no byte is hit, after any shown tooltip has been
        // hidden.
        return true;
    }
    return QWidget::event(event);
}
