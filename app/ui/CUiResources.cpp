/*
 * Turns resource ids into Qt images. Bitmap and Icon share Lookup, which tries the bytes of
 * LoadImage before the compiled-in file; NodeIcon and TabIcon first map an index to an icon id.
 * Command pictures and the no-data icon come straight from compiled-in paths.
 */
#include "app/ui/CUiResources.h"

#include "platform/ResourceTable.h"
#include "platform/Resources.h"
#include "views/CDeviceDataTreeRules.h"

#include <QtCore/QFile>
#include <QtCore/QString>

namespace
{

QPixmap Lookup(std::uint32_t kind, std::uint32_t id, const char* folder)
{
    QPixmap pixmap = CUiResources::FromBytes(LoadImage(kind, id));
    // Reached both when there are no bytes and when they do not decode. Icon 527 is then read from
    // ":/icon/527".
    if (pixmap.isNull())
        pixmap.load(QString(":/%1/%2").arg(folder).arg(id));
    return pixmap;
}

} // namespace

void CUiResources::Init()
{
    // The resources of a static library are registered by hand.
    Q_INIT_RESOURCE(quarrow);
}

QPixmap CUiResources::FromBytes(const std::vector<std::uint8_t>& bytes)
{
    QPixmap pixmap;
    if (!bytes.empty())
        pixmap.loadFromData(bytes.data(), static_cast<uint>(bytes.size()));
    return pixmap;
}

QPixmap CUiResources::Bitmap(std::uint32_t id)
{
    return Lookup(RESOURCE_BITMAP, id, "bitmap");
}

QIcon CUiResources::Icon(std::uint32_t id)
{
    const QPixmap pixmap = Lookup(RESOURCE_ICON, id, "icon");
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QIcon CUiResources::CommandIcon(std::uint32_t commandId)
{
    const QString path = QString(":/command/%1").arg(commandId);
    // An icon made from a missing file name need not be null, so the file is looked for first.
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QIcon CUiResources::NodeIcon(int image)
{
    return Icon(CDeviceDataTreeRules::GetImageIcon(image));
}

QIcon CUiResources::NoDataIcon()
{
    return QIcon(":/tree/0");
}

QIcon CUiResources::TabIcon(int index)
{
    static constexpr std::uint32_t ICONS[] = {220, 527, 528, 529};
    return index >= 0 && index < 4 ? Icon(ICONS[index]) : QIcon();
}

std::vector<QPixmap> CUiResources::Frames(const QPixmap& strip, int count)
{
    std::vector<QPixmap> frames;
    if (strip.isNull() || count <= 0)
        return frames;
    // The division drops a remainder: a strip 100 wide with 3 frames gives frames of 33, and the
    // last column is unused.
    const int width = strip.width() / count;
    for (int i = 0; i < count; ++i)
        frames.push_back(strip.copy(i * width, 0, width, strip.height()));
    return frames;
}
