// SPDX-License-Identifier: MIT
#include "analysis/map_svg.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace {

constexpr int Cell = 10;      // pixels from one byte to the next
constexpr int Box = 9;        // the coloured square of a byte
constexpr int Margin = 16;
constexpr int LabelWidth = 36; // the byte number at the start of each line
constexpr int TitleHeight = 22;
// 36 + 50 × 10 = 536 pixels: the label column and the cells of one grid.
constexpr int GridWidth = LabelWidth + MapColumns * Cell;
constexpr int GapX = 32;
constexpr int GapY = 24;

QString colour(ByteShade shade)
{
    // The colour is written as upper-case hex padded to six digits, since QString::number drops
    // leading zeros: 0x00FF00 gives "ff00" and ends as "#00FF00".
    return u"#"_s + QString::number(shadeColour(shade), 16).rightJustified(6, u'0').toUpper();
}

int gridLines(DataArea area)
{
    // Rounds up, so a partly filled last line counts as a whole line.
    return (areaSize(area) + MapColumns - 1) / MapColumns;
}

QString grid(const ProjectCheck &check, DataArea area, int left, int top)
{
    const AreaMap &map = check.area(area);
    const int lines = gridLines(area);
    // The group is moved to the grid's corner, so every coordinate inside it is local.
    QString svg = u"<g transform=\"translate(%1,%2)\">\n"_s.arg(left).arg(top);
    svg += u"<text x=\"0\" y=\"14\" font-weight=\"bold\">%1 (bytes 0 to %2)</text>\n"_s.arg(
        areaName(area), QString::number(areaSize(area) - 1));
    const int gridTop = TitleHeight;
    // Every byte unused first: one grey rectangle cut into cells by white lines; the used
    // bytes over it.
    const int gridWidth = MapColumns * Cell;
    svg += u"<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n"_s.arg(LabelWidth)
               .arg(gridTop)
               .arg(gridWidth)
               .arg(lines * Cell)
               .arg(colour(ByteShade::Unused));
    QString path;
    // Each white line lies at the right or lower edge of a cell, shifted half a pixel so the
    // one-pixel stroke covers exactly one pixel column. The first column's line is at 36 + 10 −
    // 0.5 = 45.5, which covers pixel 45, the one just after the 9-pixel box.
    for (int column = 1; column <= MapColumns; ++column)
        path += u"M%1 %2v%3"_s.arg(LabelWidth + column * Cell - 0.5).arg(gridTop).arg(lines * Cell);
    for (int line = 1; line <= lines; ++line)
        path += u"M%1 %2h%3"_s.arg(LabelWidth).arg(gridTop + line * Cell - 0.5).arg(gridWidth);
    svg += u"<path d=\"%1\" stroke=\"#FFFFFF\" stroke-width=\"1\"/>\n"_s.arg(path);
    // Every fifth line is labelled with the number of its first byte, with the baseline 8 pixels
    // into the 10-pixel line.
    for (int line = 0; line < lines; line += 5) {
        svg += u"<text x=\"%1\" y=\"%2\" text-anchor=\"end\" font-size=\"9\">%3</text>\n"_s.arg(LabelWidth - 4)
                   .arg(gridTop + line * Cell + 8)
                   .arg(line * MapColumns);
    }
    for (int byte = 0; byte < areaSize(area); ++byte) {
        const ByteShade shade = map.shades[std::size_t(byte)];
        // Unused bytes need no square of their own, because the grey background already shows
        // them.
        if (shade == ByteShade::Unused)
            continue;
        svg += u"<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%3\" fill=\"%4\"><title>%5</title></rect>\n"_s
                   .arg(LabelWidth + (byte % MapColumns) * Cell)
                   .arg(gridTop + (byte / MapColumns) * Cell)
                   .arg(Box)
                   .arg(colour(shade), byteDescription(check, area, byte).toHtmlEscaped());
    }
    return svg + u"</g>\n"_s;
}

} // namespace

QByteArray mapSvg(const ProjectCheck &check)
{
    // The upper row takes its height from the In array, which is the same size as Out; the lower
    // row takes its height from the read area.
    const int canopenHeight = TitleHeight + gridLines(DataArea::CanopenIn) * Cell;
    const int ioLinkHeight = TitleHeight + gridLines(DataArea::IOLinkRead) * Cell;
    // The legend stands below both rows, each of which is followed by a vertical gap.
    const int legendTop = Margin + canopenHeight + GapY + ioLinkHeight + GapY;
    const int width = 2 * Margin + 2 * GridWidth + GapX;
    // The 20 pixels are the legend line itself.
    const int height = legendTop + 20 + Margin;

    QString svg = u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" "
                  u"font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"12\" fill=\"#333333\">\n"_s.arg(width)
                      .arg(height);
    svg += u"<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n"_s;
    const int right = Margin + GridWidth + GapX;
    const int ioLinkTop = Margin + canopenHeight + GapY;
    svg += grid(check, DataArea::CanopenIn, Margin, Margin);
    svg += grid(check, DataArea::CanopenOut, right, Margin);
    svg += grid(check, DataArea::IOLinkRead, Margin, ioLinkTop);
    svg += grid(check, DataArea::IOLinkWrite, right, ioLinkTop);

    int x = Margin + LabelWidth;
    for (int shade = 0; shade < ByteShadeCount; ++shade) {
        const QString name = shadeName(ByteShade(shade));
        svg += u"<rect x=\"%1\" y=\"%2\" width=\"12\" height=\"12\" fill=\"%3\"/>"
               u"<text x=\"%4\" y=\"%5\">%6</text>\n"_s.arg(x)
                   .arg(legendTop)
                   .arg(colour(ByteShade(shade)))
                   .arg(x + 16)
                   .arg(legendTop + 11)
                   .arg(name);
        // Without font metrics, a name is taken as 8 pixels per character: "stored into and taken
        // from" has 26 characters, so the next swatch is 16 + 208 + 20 = 244 pixels further on.
        x += 16 + 8 * int(name.size()) + 20;
    }
    svg += u"</svg>\n"_s;
    return svg.toUtf8();
}
