#pragma once

// The images of the windows by their resource ids. A language or OEM library that carries an
// image wins (LoadImage); otherwise the program's own drawing in app/ui/resources serves.

#include <QtGui/QIcon>
#include <QtGui/QPixmap>

#include <cstdint>
#include <vector>

class CUiResources
{
public:
    // Makes the compiled-in images available; called once before any window is made.
    static void Init();

    static QPixmap Bitmap(std::uint32_t id);
    static QIcon Icon(std::uint32_t id);
    // The picture of a command on the toolbar and in the menus; null for a command without one.
    static QIcon CommandIcon(std::uint32_t commandId);
    // The image of a tree node (CDeviceDataTreeRules image index), and of the one item of an
    // empty tree.
    static QIcon NodeIcon(int image);
    static QIcon NoDataIcon();
    // The four icons of the tree's tab: no data, file, device, remote device.
    static QIcon TabIcon(int index);
    // The frames of a strip: count images of the strip's height, side by side.
    static std::vector<QPixmap> Frames(const QPixmap& strip, int count);
    // An image from the bytes of an image file; null when they do not form one.
    static QPixmap FromBytes(const std::vector<std::uint8_t>& bytes);
};
