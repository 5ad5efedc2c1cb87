/*
 * Builds icons, cursors and pixmaps from compiled-in resources whose paths end in a number, or
 * from image bytes the caller supplies. Init must run before the lookups, which otherwise find no
 * resources. For the program icon and the logo, supplied bytes win if they decode to a picture;
 * otherwise the built-in one is used.
 */
#include "viewer/ui/CViewerImages.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <array>

namespace
{

// The pointers' hot spots: the arrow's tip for the drop pointers, the centre for the others.
constexpr std::array<QPoint, 7> HOT_SPOTS = {QPoint(0, 0),   QPoint(0, 0),   QPoint(0, 0),  QPoint(16, 16),
                                             QPoint(12, 12), QPoint(16, 16), QPoint(16, 16)};

} // namespace

void CViewerImages::Init()
{
    // The resources of a static library are registered by hand.
    Q_INIT_RESOURCE(sablon);
}

QIcon CViewerImages::CommandIcon(std::uint32_t commandId)
{
    const QString path = QString(":/viewer/command/%1").arg(commandId);
    // A command without a picture gets a null icon, which callers can test for.
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QIcon CViewerImages::TreeIcon(int image)
{
    return QIcon(QString(":/viewer/tree/%1").arg(image));
}

QCursor CViewerImages::Cursor(int kind)
{
    // Kinds 1 to 6 index HOT_SPOTS directly, so entry 0 only fills the gap: kind 4 takes (12, 12).
    // Anything else gets the arrow.
    if (kind < 1 || kind > 6)
        return QCursor(Qt::ArrowCursor);
    const QPixmap picture(QString(":/viewer/cursor/%1").arg(kind));
    const QPoint hot = HOT_SPOTS[static_cast<std::size_t>(kind)];
    return QCursor(picture, hot.x(), hot.y());
}

QIcon CViewerImages::PageIcon(int image)
{
    return QIcon(QString(":/viewer/page/%1").arg(image));
}

QPixmap CViewerImages::FromBytes(const std::vector<std::uint8_t>& bytes)
{
    QPixmap picture;
    // Empty or undecodable bytes leave the pixmap null, the sign for ProgramIcon and Logo to fall
    // back.
    if (!bytes.empty())
        picture.loadFromData(bytes.data(), static_cast<uint>(bytes.size()));
    return picture;
}

QIcon CViewerImages::ProgramIcon(const std::vector<std::uint8_t>& oemBytes)
{
    const QPixmap oem = FromBytes(oemBytes);
    if (!oem.isNull())
        return QIcon(oem);
    QIcon icon;
    // With three sizes in one icon, Qt can choose the one that suits each place.
    for (const int size : {32, 64, 128})
        icon.addFile(QString(":/viewer/icon/128_%1").arg(size), QSize(size, size));
    return icon;
}

QPixmap CViewerImages::Logo(const std::vector<std::uint8_t>& oemBytes, bool released)
{
    const QPixmap oem = FromBytes(oemBytes);
    if (!oem.isNull())
        return oem;
    return QPixmap(released ? ":/viewer/bitmap/172" : ":/viewer/bitmap/197");
}
