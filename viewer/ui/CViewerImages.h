#pragma once

// The images of the viewer's windows, our own drawings in viewer/ui/resources
// (tools/draw_viewer_images): the toolbar's command icons, the channel tree's images, the curve
// view's cursors, the page dialog's icons, the program icon and the logos. The OEM library's icon
// and logo take the place of the program's (COemBranding).

#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

#include <cstdint>
#include <vector>

class CViewerImages
{
public:
    // Makes the compiled-in images available; called once before any window is made.
    static void Init();

    // Null for a command without one.
    static QIcon CommandIcon(std::uint32_t commandId);
    // The tree image of an index of the tree's image list (0 to 10).
    static QIcon TreeIcon(int image);
    // The curve view's pointer of a kind 1 to 6; the arrow for 0 and any other kind.
    static QCursor Cursor(int kind);
    // The page dialog's icons: 0 a channel row, 3 an automatic, 4 a manual page break.
    static QIcon PageIcon(int image);
    // The OEM bytes when there are any, else the program's own.
    static QIcon ProgramIcon(const std::vector<std::uint8_t>& oemBytes);
    static QPixmap Logo(const std::vector<std::uint8_t>& oemBytes, bool released);
    // An image from the bytes of an image file; null when they do not form one.
    static QPixmap FromBytes(const std::vector<std::uint8_t>& bytes);
};
