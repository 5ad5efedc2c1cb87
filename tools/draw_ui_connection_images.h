// The images of the connection dialogs for tools/draw_ui_images: the page icons of the connection
// settings sheet, its read-only mark and the outcome icons of the communication diagnostic window.
#pragma once

void ConnectionDialogImages();
