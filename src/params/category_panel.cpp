// SPDX-License-Identifier: MIT
#include "params/category_panel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

using namespace Qt::StringLiterals;

// The clickable header line of a panel: caption at the left, chevron at the right, red
// while the pointer is over it.
class CategoryPanelHeader final : public QWidget
{
    Q_DISABLE_COPY_MOVE(CategoryPanelHeader)
public:
    explicit CategoryPanelHeader(CategoryPanel *panel) : QWidget(panel), m_panel(panel)
    {
        setObjectName(u"Header"_s);
        setCursor(Qt::PointingHandCursor);
        // Without this attribute no HoverEnter or HoverLeave events arrive, and the chevron would
        // not change colour as the pointer enters and leaves.
        setAttribute(Qt::WA_Hover);
        QFont headerFont(u"Verdana"_s);
        headerFont.setPixelSize(15);
        headerFont.setBold(true);
        setFont(headerFont);
    }

    // Set through CategoryPanel::setCaption, which also repaints the header and updates its
    // accessible name.
    QString caption;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(231, 216, 216));
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // The text area leaves 8 pixels at the left and 30 at the right, so a long caption stops
        // before the chevron drawn about 16 pixels from the right edge.
        painter.drawText(rect().adjusted(8, 0, -30, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);

        // Double chevron: pointing up while expanded (click collapses), down while collapsed.
        const bool hot = underMouse();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(hot ? QColor(220, 0, 0) : QColor(0x80, 0x80, 0x80), 2));
        const qreal cx = width() - 16;
        const qreal cy = height() / 2.0;
        // Screen y grows downward, so dir 1 puts the middle point below the two ends and the
        // chevron points down: collapsed, with a 24-pixel header the upper chevron at y 9 has its
        // ends at 6.5 and its tip at 11.5.
        const qreal dir = m_panel->isCollapsed() ? 1.0 : -1.0;
        // Two chevrons 6 pixels apart form the double chevron.
        for (const qreal offset : {-3.0, 3.0}) {
            const qreal y = cy + offset;
            QPainterPath chevron;
            chevron.moveTo(cx - 5, y - dir * 2.5);
            chevron.lineTo(cx, y + dir * 2.5);
            chevron.lineTo(cx + 5, y - dir * 2.5);
            painter.drawPath(chevron);
        }
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Toggles only when the left button is released inside the header, so pressing and then
        // dragging off the header before release does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_panel->setCollapsed(!m_panel->isCollapsed());
    }

    bool event(QEvent *event) override
    {
        // Repaints on entering or leaving, since paintEvent reads underMouse to pick the red or
        // grey pen.
        if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
            update();
        return QWidget::event(event);
    }

private:
    CategoryPanel *m_panel;
};

// Header and body are children of the panel; their geometry is set only in resizeEvent, once the
// group gives the panel its size.
CategoryPanel::CategoryPanel(const QString &objectName, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
    m_header = new CategoryPanelHeader(this);
    m_body = new QWidget(this);
    m_body->setObjectName(objectName + u"_Body"_s);
}

void CategoryPanel::setCaption(const QString &caption)
{
    m_header->caption = caption;
    // The accessible name follows the caption so assistive tools read the same text as shown.
    m_header->setAccessibleName(caption);
    m_header->update();
}

QString CategoryPanel::caption() const
{
    return m_header->caption;
}

void CategoryPanel::setPanelHeight(int height)
{
    // An unchanged height emits nothing, so the group is not restacked; the panel's own geometry
    // changes only when the group restacks it.
    if (height == m_panelHeight)
        return;
    m_panelHeight = height;
    emit heightChanged();
}

int CategoryPanel::currentHeight() const
{
    // A collapsed panel takes HeaderHeight (24) pixels whatever its panel height.
    return m_collapsed ? HeaderHeight : m_panelHeight;
}

void CategoryPanel::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    // Hiding the body keeps its controls out of the tab order and off screen while the group
    // shrinks the panel to its header.
    m_body->setVisible(!collapsed);
    m_header->update();
    emit heightChanged();
}

void CategoryPanel::resizeEvent(QResizeEvent *)
{
    m_header->setGeometry(0, 0, width(), HeaderHeight);
    // The body takes the expanded height less the header, e.g. 200 gives 176, clamped at 0; it
    // uses m_panelHeight, not currentHeight, so the body keeps its size while collapsed.
    m_body->setGeometry(0, HeaderHeight, width(), qMax(0, m_panelHeight - HeaderHeight));
}

CategoryPanelGroup::CategoryPanelGroup(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(u"CPG"_s);
    setFrameShape(QFrame::NoFrame);
    // The group is no tab stop of its own: the focus goes straight to the panels' controls.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tracking makes the view scroll while the thumb is dragged, not only on release.
    verticalScrollBar()->setTracking(true);
    verticalScrollBar()->setSingleStep(LineStep);
    // The scroll area does not size the stack; stackPanels sets its size to the sum of the panel
    // heights, which sets the scroll range.
    setWidgetResizable(false);
    m_stack = new QWidget;
    m_stack->setObjectName(u"CPG_Stack"_s);
    setWidget(m_stack);
}

CategoryPanel *CategoryPanelGroup::addPanel(const QString &objectName)
{
    // The panel joins the end of the order but gets no place until stackPanels runs, through a
    // height change, setPanelOrder or a viewport resize.
    auto *panel = new CategoryPanel(objectName, m_stack);
    m_panels.append(panel);
    // Any panel's height change restacks the whole group, since every panel below it moves.
    connect(panel, &CategoryPanel::heightChanged, this, &CategoryPanelGroup::stackPanels);
    return panel;
}

void CategoryPanelGroup::setPanelOrder(const QList<CategoryPanel *> &order)
{
    // Panels of other groups and repeats in order are dropped; panels left out keep their previous
    // relative order after the named ones: panels A, B, C with order {C, C} become C, A, B.
    QList<CategoryPanel *> ordered;
    for (CategoryPanel *panel : order) {
        if (m_panels.contains(panel) && !ordered.contains(panel))
            ordered.append(panel);
    }
    for (CategoryPanel *panel : std::as_const(m_panels)) {
        if (!ordered.contains(panel))
            ordered.append(panel);
    }
    m_panels = ordered;
    stackPanels();
}

void CategoryPanelGroup::stackPanels()
{
    const int width = viewport()->width();
    int top = 0;
    for (CategoryPanel *panel : std::as_const(m_panels)) {
        // Hidden panels take no space; showing or hiding a panel emits no signal here, so
        // stackPanels must be called afterwards.
        if (panel->isHidden())
            continue;
        panel->setGeometry(0, top, width, panel->currentHeight());
        top += panel->currentHeight();
    }
    // The stack is as tall as the visible panels together: an expanded 200-pixel panel and a
    // collapsed one give 224.
    m_stack->resize(width, top);
}

void CategoryPanelGroup::scrollLines(int lines)
{
    const auto action = lines < 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd;
    // Each step moves LineStep (10) pixels through the scroll bar, which clamps at its range: 3
    // lines scroll 30 pixels down, 0 does nothing.
    for (int i = 0; i < qAbs(lines); ++i)
        verticalScrollBar()->triggerAction(action);
}

bool CategoryPanelGroup::viewportEvent(QEvent *event)
{
    // The panels take the viewport's width, also when the scroll bar comes or goes.
    if (event->type() == QEvent::Resize)
        stackPanels();
    return QScrollArea::viewportEvent(event);
}
