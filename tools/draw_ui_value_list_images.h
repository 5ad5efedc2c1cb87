// The image sets of the value-list windows: the node icons and state marks of the device tree, the
// row images of the value lists, the window icons and the toolbar and menu pictures.
#pragma once

void TreeNodeIcons();
void TreeStateMarks();
void ValueRowImages();
void ValueWindowIcons();
void ValueListCommandIcons();
