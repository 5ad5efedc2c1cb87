/*
 * Paints a bitmap after clearing the pixels of its key colour. Nothing is cached: each Draw loads
 * the bitmap and goes through its pixels again. A bitmap that fails to load draws nothing.
 */
#include "app/ui/CBitmapTransparent.h"

#include "app/ui/CUiResources.h"

#include <QtGui/QBitmap>
#include <QtGui/QPainter>

#include <utility>

CBitmapTransparent::CBitmapTransparent(std::uint32_t bitmapId, QColor transparent,
                                       std::function<QPixmap(std::uint32_t)> loader)
    : m_nBitmapId(bitmapId), m_clrTransparent(transparent), m_Loader(std::move(loader))
{
    // Calling an empty std::function throws, so m_Loader is filled here and used without a check
    // later.
    if (!m_Loader)
        m_Loader = [](std::uint32_t id) { return CUiResources::Bitmap(id); };
}

QPixmap CBitmapTransparent::Masked() const
{
    QPixmap pixmap = m_Loader(m_nBitmapId);
    if (pixmap.isNull())
        return pixmap;
    // Pixels of exactly the transparent colour become clear; the bitmap's own alpha stays.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = m_clrTransparent.rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Only opaque pixels are cleared: with the key FF00FF, the pixel FFFF00FF becomes 0, while
        // 80FF00FF keeps its colour and half transparency.
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key && qAlpha(line[x]) == 255)
                line[x] = 0;
    }
    return QPixmap::fromImage(image);
}

void CBitmapTransparent::Draw(QPainter& painter, int x, int y) const
{
    const QPixmap pixmap = Masked();
    if (!pixmap.isNull())
        painter.drawPixmap(x, y, pixmap);
}

QSize CBitmapTransparent::GetSize() const
{
    return m_Loader(m_nBitmapId).size();
}
