/*
 * Repaints the whole strip on each paint event: the grey ground first, then the data manager's
 * ruler over the widget's full size.
 */
#include "viewer/ui/CRulerView.h"

#include "viewer/CDatenVerwaltung.h"
#include "viewer/ui/CQtCanvas.h"

#include <QtGui/QPainter>

CRulerView::CRulerView(CDatenVerwaltung& manager, QWidget* parent) : QWidget(parent), m_Manager(manager)
{
    setMinimumHeight(40);
}

void CRulerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 192));
    CQtCanvas canvas(painter);
    m_Manager.DrawRuler(&canvas, {0, 0, width(), height()});
}
