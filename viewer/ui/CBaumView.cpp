/*
 * Lets the tree reach the pane's edges and keeps it usably wide.
 */
#include "viewer/ui/CBaumView.h"

#include <QtWidgets/QVBoxLayout>

CBaumView::CBaumView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&m_Tree);
    setMinimumWidth(100);
}
