#pragma once

// The program's print layer: the print lines of a list or dialog laid out on pages (a printer or
// a PDF file), and the same lines as a text file for export. Every page repeats the title, the
// second text and the column titles above its rows and carries the program's name and the page
// number at its foot. A picture page (a chart) carries the same title and foot around a picture
// that is fitted into the rest of the page with its aspect kept and painted as vectors.

#include "datamodel/dt_print_data.h"

#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <string>
#include <vector>

class QPageLayout;
class QPagedPaintDevice;
class QPainter;

namespace CPrintLayout
{

// The number of columns of the lines: the first line's, at least 1.
int ColumnCount(const std::vector<dt_print_data>& lines);
// Lays the lines out on the device's pages; the number of pages, 0 when the device cannot be
// painted on.
int Paint(QPagedPaintDevice& device, const std::vector<dt_print_data>& lines, const QString& programName);
// The first maxPages of the same pages as pictures at the resolution given, each of the page's
// full size with the margins of the layout left white: the preview. The number of pages the
// lines need goes to totalPages.
std::vector<QImage> RenderPages(const std::vector<dt_print_data>& lines, const QString& programName,
                                const QPageLayout& page, int dotsPerInch, int maxPages, int& totalPages);
// One page with a picture: the title above it, the program's name and "Page 1 of 1" at its foot.
// The picture paints itself into QRectF(0, 0, size) and is scaled onto the page.
struct dt_picture_page
{
    QString title;
    QSizeF size;
    std::function<void(QPainter& painter, const QRectF& rect)> paint;
};

// Paints the picture page on the device; the number of pages (1), 0 when the device cannot be
// painted on.
int PaintPicture(QPagedPaintDevice& device, const dt_picture_page& picture, const QString& programName);
// The picture page as a picture at the resolution given, of the page's full size: the preview.
QImage RenderPicturePage(const dt_picture_page& picture, const QString& programName, const QPageLayout& page,
                         int dotsPerInch);

// The title, the second text, a blank line, then one line per print line with its cells
// separated by tabs (the title line only when it carries the column titles).
std::string ExportText(const std::vector<dt_print_data>& lines);

} // namespace CPrintLayout
