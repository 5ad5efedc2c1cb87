#pragma once

// Draws a bitmap resource with one colour treated as transparent, so that what lies beneath shows
// through wherever the bitmap has exactly that colour.

#include <QtGui/QColor>
#include <QtGui/QPixmap>

#include <cstdint>
#include <functional>

class QPainter;

class CBitmapTransparent
{
public:
    // loader: where the bitmap comes from; the program's resources when none is given.
    CBitmapTransparent(std::uint32_t bitmapId, QColor transparent,
                       std::function<QPixmap(std::uint32_t)> loader = {});
    virtual ~CBitmapTransparent() = default;

    // Draws the bitmap with its top-left corner at x, y.
    void Draw(QPainter& painter, int x, int y) const;
    // The bitmap's size; empty when the resource is missing.
    QSize GetSize() const;

private:
    QPixmap Masked() const;

    std::uint32_t m_nBitmapId;
    QColor m_clrTransparent;
    std::function<QPixmap(std::uint32_t)> m_Loader;
};
