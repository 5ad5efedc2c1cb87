// The images of the connection dialogs for tools/draw_ui_images: the page icons of the connection
// settings sheet, its read-only mark, the outcome icons of the communication diagnostic window
// and the icons and pictures of the connected-device selection.
#pragma once

void ConnectionDialogImages();
