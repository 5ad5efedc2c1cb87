// Printing the displayed rows: the pages (print areas) they need on the printer's canvas, the
// manual page breaks of the page dialog, and one page drawn with fonts made for the printer.
#include "viewer/CDatenVerwaltung.h"

#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "viewer/CViewerPreferences.h"
#include "viewer/CViewerViews.h"
#include "viewer/ValueText.h"
#include "viewer/ViewerStringIds.h"

#include <algorithm>
#include <cmath>

using namespace Viewer;

namespace
{

// A font of the screen as a font of the same size in points on the canvas: the screen's height
// taken as points.
dt_log_font PointFont(const dt_log_font& font, const CCanvas& canvas)
{
    dt_log_font printer = font;
    const int points = std::abs(font.height);
    // A height of 12 at 600 dots per inch becomes 12 * 600 / 72 = 100 dots, stored as -100; the
    // lower limit of 1 keeps a small font on a coarse canvas from rounding to 0.
    printer.height = -std::max(1, static_cast<int>(std::lround(points * canvas.GetDotsPerInch().cy / 72.0)));
    return printer;
}

// Rounds to the nearest dot: 25 mm at 600 dots per inch are 590.55, so 591.
int Millimetres(int millimetres, int dotsPerInch)
{
    return static_cast<int>(std::lround(millimetres * dotsPerInch / 25.4));
}

dt_size Extent(CCanvas& canvas, const dt_log_font& font, const std::string& text)
{
    canvas.Save();
    canvas.SetFont(&font);
    const dt_size size = canvas.GetTextExtent(text);
    canvas.Restore();
    return size;
}

} // namespace

void CDatenVerwaltung::DeletePrinterFonts()
{
    m_PrinterFonts.reset();
}

// Drops the manual breaks of an earlier job and returns the page count; 0 also stands for a null
// canvas, a row too tall for a page or a page dialog that returned false.
int CDatenVerwaltung::BeginPrinting(CCanvas* canvas)
{
    m_ManualBreaks.clear();
    if (!PreparePrinting(canvas))
        return 0;
    return static_cast<int>(m_PrintAreas.size());
}

// Sets what Paginate uses but does not compute: the title, the printable rectangle and the ruler
// height. Changed margins or another canvas therefore need this method, not Paginate alone.
bool CDatenVerwaltung::PreparePrinting(CCanvas* canvas)
{
    if (canvas == nullptr)
        return false;
    m_PrintAreas.clear();
    DeletePrinterFonts();
    if (m_PageTitle.empty())
    {
        m_PageTitle = ViewerText::Fill("%s - %s", {GetCompanyText(), LoadString(IDS_APP_TITLE)});
        m_PageNumberFormat = LoadString(IDS_PAGE_NUMBER);
    }
    const dt_size page = canvas->GetPageSize();
    const dt_size dpi = canvas->GetDotsPerInch();
    const CViewerPreferences& preferences = Preferences();
    // The margins in the preference order top, left, bottom, right.
    m_Printable = {Millimetres(preferences.GetPrintMargin(1), dpi.cx),
                   Millimetres(preferences.GetPrintMargin(0), dpi.cy),
                   page.cx - Millimetres(preferences.GetPrintMargin(3), dpi.cx),
                   page.cy - Millimetres(preferences.GetPrintMargin(2), dpi.cy)};
    if (!m_TimeAxis)
        m_PrintedRulerHeight = static_cast<int>(
            Extent(*canvas, PointFont(m_Fonts[1], *canvas), CDatenVerwaltung::ROW_TEXT).cy * 2.5);
    return Paginate(canvas, true);
}

// Assigns the rows to pages from top to bottom, with y as the next free position and bottom as the
// limit for rows. With showPageDialog false it recalculates the pages for the current manual
// breaks without opening the dialog.
bool CDatenVerwaltung::Paginate(CCanvas* canvas, bool showPageDialog)
{
    if (canvas == nullptr)
        return false;
    m_PrintAreas.clear();
    const CViewerPreferences& preferences = Preferences();
    m_PrinterFonts = std::array<dt_log_font, 4>{
        PointFont(m_Fonts[1], *canvas), PointFont(m_Fonts[2], *canvas), PointFont(m_Fonts[3], *canvas),
        PointFont(preferences.GetPrintFootFont(), *canvas)};
    const auto& fonts = *m_PrinterFonts;
    // This height is also the gap after each row and beside the rulers, so a larger header font
    // leaves less room for rows.
    const int h = Extent(*canvas, fonts[2], GetHeaderLine(0)).cy;
    const int f = Extent(*canvas, fonts[3], m_PageTitle).cy;
    const int analogHeight = Millimetres(preferences.GetPrintAnalogHeight(), canvas->GetDotsPerInch().cy);
    // The product is cut, not rounded: text 45 dots high gives 112 with a time axis and 85
    // without.
    const int digitalHeight =
        static_cast<int>(Extent(*canvas, fonts[1], CDatenVerwaltung::ROW_TEXT).cy * (m_TimeAxis ? 2.5 : 1.9));

    std::optional<dt_print_areas> open;
    int y = 0;
    int bottom = 0;
    auto openPage = [&](int row)
    {
        dt_print_areas area;
        area.firstRow = row;
        area.left = m_Printable.left;
        area.right = m_Printable.right;
        y = m_Printable.top;
        bottom = m_Printable.bottom;
        for (int i = 0; i < HEADER_LINES; ++i)
            area.headerPositions[static_cast<std::size_t>(i)] = y + i * h;
        y += HEADER_LINES * h;
        // Three footer lines are reserved and the first stays blank: with bottom at 7000 and f at
        // 50, the footer lines start at 6900 and 6950 and the space above ends at 6850.
        bottom -= 3 * f;
        area.footerPositions = {bottom + f, bottom + 2 * f};
        if (!m_TimeAxis)
        {
            area.topRuler = {area.left, y, area.right, y + m_PrintedRulerHeight};
            y += m_PrintedRulerHeight + h;
            area.bottomRuler = {area.left, bottom - m_PrintedRulerHeight, area.right, bottom};
            bottom -= m_PrintedRulerHeight + h;
        }
        open = std::move(area);
    };
    auto closePage = [&](int lastRow)
    {
        open->lastRow = lastRow;
        m_PrintAreas.push_back(std::move(*open));
        open.reset();
    };
    for (int row = 0; row < static_cast<int>(m_Views.size()); ++row)
    {
        // Tested before the kind, so a break on a row that is not printed still ends the page and
        // the next printable row opens a new one. An open page already holds a row here, so no
        // empty page results.
        if (open && IsManualPageBreak(row))
            closePage(row - 1);
        const int kind = m_Views[static_cast<std::size_t>(row)]->kind;
        if (kind != CHANNEL_ANALOG && kind != CHANNEL_DIGITAL && kind != CHANNEL_LOGICAL)
            continue;
        const int height = kind == CHANNEL_ANALOG ? analogHeight : digitalHeight;
        if (!open)
            openPage(row);
        // A row that just touches bottom counts as not fitting. The page is changed only if it
        // already holds a row, because a fresh one would offer no more space.
        if (y + height >= bottom && !open->rowRectangles.empty())
        {
            closePage(row - 1);
            openPage(row);
        }
        if (y + height >= bottom)
        {
            // A row taller than a whole page: the page being built is given up.
            open.reset();
            ShowMessage(LoadString(IDS_CHANNELS_TOO_LARGE));
            return false;
        }
        open->rowRectangles.push_back({open->left, y, open->right, y + height});
        open->rows.push_back(row);
        y += height + h;
    }
    if (open)
        closePage(static_cast<int>(m_Views.size()) - 1);
    if (showPageDialog)
        return Dialogs().RunPrintPagesDialog(*this, *canvas);
    return true;
}

// Pages count from 1. The channels borrow the printer fonts while the page is drawn and get the
// screen fonts back at the end, so a return added in between would leave them with printer sizes.
void CDatenVerwaltung::PrintPage(CCanvas* canvas, int page)
{
    if (canvas == nullptr || !m_PrinterFonts || page < 1 || page > static_cast<int>(m_PrintAreas.size()))
        return;
    const dt_print_areas& area = m_PrintAreas[static_cast<std::size_t>(page - 1)];
    auto& fonts = *m_PrinterFonts;
    canvas->Save();
    canvas->SetFont(&fonts[2]);
    for (int i = 0; i < HEADER_LINES; ++i)
        canvas->DrawText(area.left, area.headerPositions[static_cast<std::size_t>(i)], GetHeaderLine(i));
    canvas->SetFont(&fonts[3]);
    canvas->DrawText(area.left, area.footerPositions[0], m_PageTitle);
    canvas->DrawText(
        area.left, area.footerPositions[1],
        ViewerText::Fill(m_PageNumberFormat, {std::to_string(page), std::to_string(m_PrintAreas.size())}));
    canvas->Restore();

    for (CChannelBase* channel : m_AllChannels)
        channel->SetFont(channel->GetKind() == CHANNEL_ANALOG ? &fonts[0] : &fonts[1]);
    ComputeLabelWidth(m_AllChannels, canvas);
    if (!area.rowRectangles.empty())
    {
        canvas->Save();
        canvas->SetFont(&fonts[1]);
        // The row rectangles of a page share their left and right edges, so the first one sets the
        // time scale for all of them.
        ConfigureTimeScale(area.rowRectangles.front().left, area.rowRectangles.front().right, canvas);
        canvas->Restore();
    }
    for (std::size_t i = 0; i < area.rows.size(); ++i)
        DrawRow(canvas, *m_Views[static_cast<std::size_t>(area.rows[i])], area.rowRectangles[i]);
    if (!m_TimeAxis && m_Ruler != nullptr)
    {
        m_Ruler->SetMarkerShown(false);
        m_Ruler->SetFont(&fonts[1]);
        m_Ruler->Draw(canvas, area.topRuler);
        m_Ruler->Draw(canvas, area.bottomRuler);
        m_Ruler->SetMarkerShown(true);
    }
    for (CChannelBase* channel : m_AllChannels)
        channel->SetFont(channel == m_Ruler.get()               ? &m_Fonts[0]
                         : channel->GetKind() == CHANNEL_ANALOG ? &m_Fonts[1]
                                                                : &m_Fonts[2]);
    // The label width and time scale were last worked out for the printer's canvas, so the screen
    // has to be drawn anew.
    m_Redraw = true;
}

// Keeps the list sorted and free of duplicates, as the binary search in IsManualPageBreak needs:
// adding 5 to {3, 8} gives {3, 5, 8}, adding 8 changes nothing. The pages follow at the next
// Paginate.
void CDatenVerwaltung::AddManualPageBreak(int row)
{
    const auto at = std::lower_bound(m_ManualBreaks.begin(), m_ManualBreaks.end(), row);
    if (at == m_ManualBreaks.end() || *at != row)
        m_ManualBreaks.insert(at, row);
}

void CDatenVerwaltung::RemoveManualPageBreak(int row)
{
    const auto at = std::lower_bound(m_ManualBreaks.begin(), m_ManualBreaks.end(), row);
    if (at != m_ManualBreaks.end() && *at == row)
        m_ManualBreaks.erase(at);
}

bool CDatenVerwaltung::IsManualPageBreak(int row) const
{
    return std::binary_search(m_ManualBreaks.begin(), m_ManualBreaks.end(), row);
}

// Answers from the pages last calculated, not from the manual breaks. A page starts at its first
// printable row, so a break set on a row that is not printed is not itself a page start.
bool CDatenVerwaltung::IsPageStart(int row) const
{
    return std::any_of(m_PrintAreas.begin(), m_PrintAreas.end(),
                       [row](const dt_print_areas& area) { return area.firstRow == row; });
}
