#include "app/ui/CPrintLayout.h"

#include "app/ui/UiText.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPageLayout>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>

#include <algorithm>
#include <functional>

namespace CPrintLayout
{

namespace
{

// More columns than any list shows; a line that claims more is cut there.
constexpr std::int32_t MAX_COLUMNS = 256;

} // namespace

int ColumnCount(const std::vector<dt_print_data>& lines)
{
    if (lines.empty())
        return 1;
    return std::clamp(lines.front().columnCount, 1, MAX_COLUMNS);
}

namespace
{

// Where the parts of a page stand, in device pixels.
struct dt_page_layout
{
    QRectF area;
    double lineHeight = 0;
    double headerHeight = 0;
    double footerHeight = 0;
    std::vector<double> columnLeft;
    std::vector<double> columnWidth;
};

// The fonts of every page: the rows, the column titles, the page's title.
struct dt_page_fonts
{
    dt_page_fonts()
    {
        plain.setPointSizeF(9);
        bold = plain;
        bold.setBold(true);
        heading = plain;
        heading.setPointSizeF(12);
        heading.setBold(true);
    }
    QFont plain{"DejaVu Sans"};
    QFont bold;
    QFont heading;
};

// The program's name at the left of the page's foot and the page number at its right.
void PaintFoot(QPainter& painter, const QRectF& area, double lineHeight, const QString& programName, int page,
               int pages)
{
    const QRectF foot(area.left(), area.bottom() - lineHeight, area.width(), lineHeight);
    painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, programName);
    painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter,
                     QString("Page %1 of %2").arg(page + 1).arg(pages));
}

// A row whose text is all in its first cell, such as the path of a node above its values.
bool IsSingleTextLine(const dt_print_data& line, int columns)
{
    if (line.lineKind != dt_print_data::LINE_DATA || line.Cell(0).empty())
        return false;
    for (int c = 1; c < columns; ++c)
        if (!line.Cell(static_cast<std::size_t>(c)).empty())
            return false;
    return columns > 1;
}

// Column widths after the widest text of each column. When the page is narrower than all of them,
// the widest columns give way first: every column is cut to one common width, chosen so that the
// columns fill the page, and the narrower ones keep theirs.
void LayOutColumns(dt_page_layout& layout, const std::vector<dt_print_data>& lines, int columns,
                   const QFontMetricsF& plain, const QFontMetricsF& bold)
{
    const double gap = plain.averageCharWidth() * 2;
    std::vector<double> widths(static_cast<std::size_t>(columns), plain.averageCharWidth() * 4);
    for (const dt_print_data& line : lines)
    {
        // A line of one text runs across the page and sets no column's width.
        if (IsSingleTextLine(line, columns))
            continue;
        const QFontMetricsF& metrics = line.lineKind == dt_print_data::LINE_COLUMN_TITLES ? bold : plain;
        for (int c = 0; c < columns; ++c)
            widths[static_cast<std::size_t>(c)] =
                std::max(widths[static_cast<std::size_t>(c)],
                         metrics.horizontalAdvance(ToQString(line.Cell(static_cast<std::size_t>(c)))));
    }
    const double available = std::max(1.0, layout.area.width() - gap * (columns - 1));
    std::vector<double> sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    double narrower = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i)
    {
        // The columns from i on share what the narrower ones leave.
        const double cap = (available - narrower) / static_cast<double>(sorted.size() - i);
        if (sorted[i] > cap)
        {
            for (double& width : widths)
                width = std::min(width, cap);
            break;
        }
        narrower += sorted[i];
    }
    double left = layout.area.left();
    for (const double width : widths)
    {
        layout.columnLeft.push_back(left);
        layout.columnWidth.push_back(width);
        left += width + gap;
    }
}

// Paints the pages on the painter's device, asking newPage for every page after the first (false
// ends the painting); the number of pages painted. The number the lines need goes to totalPages.
int PaintPages(QPainter& painter, const QRectF& area, const std::function<bool()>& newPage,
               const std::vector<dt_print_data>& lines, const QString& programName, int& totalPages)
{
    const int columns = ColumnCount(lines);
    const QString title = lines.empty() ? QString() : ToQString(lines.front().title);
    const QString subTitle = lines.empty() ? QString() : ToQString(lines.front().subTitle);

    const dt_page_fonts fonts;
    const QFont& plain = fonts.plain;
    const QFont& bold = fonts.bold;
    const QFont& heading = fonts.heading;
    // Font metrics of the device itself, so that the layout fits its resolution.
    QPaintDevice* const device = painter.device();
    const QFontMetricsF plainMetrics(plain, device);
    const QFontMetricsF boldMetrics(bold, device);
    const QFontMetricsF headingMetrics(heading, device);

    dt_page_layout layout;
    layout.area = area;
    layout.lineHeight = plainMetrics.lineSpacing() * 1.15;
    const QRectF subTitleBounds =
        plainMetrics.boundingRect(QRectF(0, 0, layout.area.width(), 1e6), Qt::TextWordWrap, subTitle);
    layout.headerHeight = headingMetrics.lineSpacing() * 1.4 + subTitleBounds.height() + layout.lineHeight;
    layout.footerHeight = layout.lineHeight * 1.5;
    LayOutColumns(layout, lines, columns, plainMetrics, boldMetrics);

    // The first line is the title line; its cells head every page when it carries the column
    // titles.
    const dt_print_data* titles =
        !lines.empty() && lines.front().lineKind == dt_print_data::LINE_COLUMN_TITLES ? &lines.front()
                                                                                      : nullptr;
    std::vector<const dt_print_data*> rows;
    for (std::size_t i = 1; i < lines.size(); ++i)
        rows.push_back(&lines[i]);
    const double rowsTop =
        layout.area.top() + layout.headerHeight + (titles != nullptr ? layout.lineHeight * 1.3 : 0);
    const double rowsBottom = layout.area.bottom() - layout.footerHeight;
    const int perPage = std::max(1, static_cast<int>((rowsBottom - rowsTop) / layout.lineHeight));
    const int pages = std::max(1, static_cast<int>((rows.size() + perPage - 1) / perPage));
    totalPages = pages;

    auto drawCells = [&](const dt_print_data& line, double top, const QFontMetricsF& metrics)
    {
        if (IsSingleTextLine(line, columns))
        {
            painter.drawText(
                QRectF(layout.area.left(), top, layout.area.width(), layout.lineHeight),
                Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(ToQString(line.Cell(0)), Qt::ElideMiddle, layout.area.width()));
            return;
        }
        for (int c = 0; c < columns; ++c)
        {
            const std::size_t i = static_cast<std::size_t>(c);
            // Long paths keep their beginning and their end, where the parameter's own name stands.
            const QString text =
                metrics.elidedText(ToQString(line.Cell(i)), Qt::ElideMiddle, layout.columnWidth[i]);
            painter.drawText(QRectF(layout.columnLeft[i], top, layout.columnWidth[i], layout.lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    };

    int painted = 0;
    for (int page = 0; page < pages; ++page)
    {
        if (page > 0 && !newPage())
            break;
        ++painted;
        painter.setPen(Qt::black);
        double top = layout.area.top();
        painter.setFont(heading);
        painter.drawText(QRectF(layout.area.left(), top, layout.area.width(), headingMetrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         headingMetrics.elidedText(title, Qt::ElideRight, layout.area.width()));
        top += headingMetrics.lineSpacing() * 1.4;
        painter.setFont(plain);
        painter.drawText(QRectF(layout.area.left(), top, layout.area.width(), subTitleBounds.height()),
                         Qt::TextWordWrap, subTitle);
        top = layout.area.top() + layout.headerHeight;
        if (titles != nullptr)
        {
            painter.setFont(bold);
            drawCells(*titles, top, boldMetrics);
            const double rule = top + layout.lineHeight * 1.1;
            painter.drawLine(QPointF(layout.area.left(), rule), QPointF(layout.area.right(), rule));
            painter.setFont(plain);
        }
        const std::size_t first = static_cast<std::size_t>(page) * static_cast<std::size_t>(perPage);
        const std::size_t last = std::min(rows.size(), first + static_cast<std::size_t>(perPage));
        for (std::size_t r = first; r < last; ++r)
        {
            const double rowTop = rowsTop + static_cast<double>(r - first) * layout.lineHeight;
            if (rows[r]->lineKind == dt_print_data::LINE_TABLE_END)
            {
                const double rule = rowTop + layout.lineHeight * 0.3;
                painter.drawLine(QPointF(layout.area.left(), rule), QPointF(layout.area.right(), rule));
            }
            else if (rows[r]->lineKind != dt_print_data::LINE_SPACER)
                drawCells(*rows[r], rowTop, plainMetrics);
        }

        PaintFoot(painter, layout.area, layout.lineHeight, programName, page, pages);
    }
    return painted;
}

// The picture page in the area: the title, the picture as large as the room between the title and
// the foot allows, centred, its aspect kept.
void PaintPicturePage(QPainter& painter, const QRectF& area, const dt_picture_page& picture,
                      const QString& programName)
{
    const dt_page_fonts fonts;
    QPaintDevice* const device = painter.device();
    const QFontMetricsF plainMetrics(fonts.plain, device);
    const QFontMetricsF headingMetrics(fonts.heading, device);
    const double lineHeight = plainMetrics.lineSpacing() * 1.15;

    painter.setPen(Qt::black);
    painter.setFont(fonts.heading);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), headingMetrics.lineSpacing()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     headingMetrics.elidedText(picture.title, Qt::ElideMiddle, area.width()));
    const double top = area.top() + headingMetrics.lineSpacing() * 1.4;
    const QRectF room(area.left(), top, area.width(), area.bottom() - lineHeight * 1.5 - top);
    if (picture.paint && !picture.size.isEmpty() && !room.isEmpty())
    {
        const QSizeF fitted = picture.size.scaled(room.size(), Qt::KeepAspectRatio);
        painter.save();
        painter.translate(room.left() + (room.width() - fitted.width()) / 2, room.top());
        painter.scale(fitted.width() / picture.size.width(), fitted.height() / picture.size.height());
        painter.setClipRect(QRectF(QPointF(0, 0), picture.size));
        picture.paint(painter, QRectF(QPointF(0, 0), picture.size));
        painter.restore();
    }
    painter.setPen(Qt::black);
    painter.setFont(fonts.plain);
    PaintFoot(painter, area, lineHeight, programName, 0, 1);
}

// An image of the page's full size, white, at the resolution given; the painter begun on it with
// its origin at the paintable area's corner.
bool BeginPageImage(QPainter& painter, QImage& image, const QPageLayout& page, int dotsPerInch)
{
    image = QImage(page.fullRectPixels(dotsPerInch).size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    if (!painter.begin(&image))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(page.paintRectPixels(dotsPerInch).topLeft());
    return true;
}

} // namespace

int PaintPicture(QPagedPaintDevice& device, const dt_picture_page& picture, const QString& programName)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    PaintPicturePage(painter, QRectF(0, 0, device.width(), device.height()), picture, programName);
    return painter.end() ? 1 : 0;
}

QImage RenderPicturePage(const dt_picture_page& picture, const QString& programName, const QPageLayout& page,
                         int dotsPerInch)
{
    QImage image;
    QPainter painter;
    if (!BeginPageImage(painter, image, page, dotsPerInch))
        return {};
    const QRect paintable = page.paintRectPixels(dotsPerInch);
    PaintPicturePage(painter, QRectF(0, 0, paintable.width(), paintable.height()), picture, programName);
    painter.end();
    return image;
}

int Paint(QPagedPaintDevice& device, const std::vector<dt_print_data>& lines, const QString& programName)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    int total = 0;
    const int pages = PaintPages(
        painter, QRectF(0, 0, device.width(), device.height()), [&device] { return device.newPage(); }, lines,
        programName, total);
    painter.end();
    return pages;
}

std::vector<QImage> RenderPages(const std::vector<dt_print_data>& lines, const QString& programName,
                                const QPageLayout& page, int dotsPerInch, int maxPages, int& totalPages)
{
    const QRect paintable = page.paintRectPixels(dotsPerInch);
    std::vector<QImage> images;
    QPainter painter;
    const auto begin = [&]
    {
        images.emplace_back();
        return BeginPageImage(painter, images.back(), page, dotsPerInch);
    };
    // Every page after the first is painted on an image of its own.
    const auto next = [&]
    {
        painter.end();
        return static_cast<int>(images.size()) < maxPages && begin();
    };
    if (!begin())
        return {};
    PaintPages(painter, QRectF(0, 0, paintable.width(), paintable.height()), next, lines, programName,
               totalPages);
    if (painter.isActive())
        painter.end();
    return images;
}

namespace
{

// A cell on one line of the export: its tabs and line breaks become spaces.
void AppendCell(std::string& text, const std::string& cell)
{
    for (const char c : cell)
        text += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
}

} // namespace

std::string ExportText(const std::vector<dt_print_data>& lines)
{
    std::string text;
    if (lines.empty())
        return text;
    const int columns = ColumnCount(lines);
    text += lines.front().title + "\n" + lines.front().subTitle + "\n\n";
    // The title line's cells are a row of the export only when they are the column titles.
    const bool withTitles = lines.front().lineKind == dt_print_data::LINE_COLUMN_TITLES;
    for (const dt_print_data& line : lines)
    {
        if (&line == &lines.front() && !withTitles)
            continue;
        for (int c = 0; c < columns; ++c)
        {
            if (c > 0)
                text += '\t';
            AppendCell(text, line.Cell(static_cast<std::size_t>(c)));
        }
        text += '\n';
    }
    return text;
}

} // namespace CPrintLayout
