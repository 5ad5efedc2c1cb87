#pragma once

// The channel tree pane on the left of the main frame: the tree control filling it.

#include "viewer/ui/CMyTreeControl.h"

#include <QtWidgets/QWidget>

class CBaumView : public QWidget
{
public:
    explicit CBaumView(QWidget* parent = nullptr);

    CMyTreeControl& GetTree() { return m_Tree; }
    QSize sizeHint() const override { return {200, 100}; }

private:
    CMyTreeControl m_Tree;
};
