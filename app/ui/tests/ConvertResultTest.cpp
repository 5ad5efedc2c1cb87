// The result of a conversion as the user meets it: Save As to a newer model version of the
// repository, the question, the result dialog with its numbers, rows, icons and tooltips, and the
// print layer behind its Print button (preview, text export, PDF).

#include "CPeerProcess.h"
#include "UiTestSupport.h"

#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CDlgConvertInfo.h"
#include "app/ui/CDlgPrintLines.h"
#include "app/ui/CPrintLayout.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/StringIds.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace
{

namespace fs = std::filesystem;

// What python makes of a PDF file: its page count by the page objects, and whether it has the
// PDF header and ends with the end-of-file mark.
std::string PythonReadsPdf(const fs::path& pdf)
{
    // The count comes from a reader other than the Qt code that wrote the file. The answer is one
    // line, such as "1 True True": one page, header found, end mark found.
    CPeerProcess peer("pdf_pages.py", {pdf.string()});
    return peer.ReadLine();
}

// Builds one print line. Title and summary are repeated in each line, though the export prints
// them once at its top. The column count is fixed at 3, so callers pass three cells.
dt_print_data Line(std::int32_t kind, std::vector<std::string> cells)
{
    dt_print_data line;
    line.printFlag = 1;
    line.columnCount = 3;
    line.lineKind = kind;
    line.title = "Convert \"KSR-F400\" Parameters";
    line.subTitle = "Successfully converted values: 3";
    line.cells = std::move(cells);
    return line;
}

} // namespace

class ConvertResultTest : public FrameTest
{
protected:
    // The repository holds both sample versions, so that Save As offers the newer one.
    void InstallSampleModels()
    {
        // Asks the running program for its repository, so Start must have succeeded before this is
        // called.
        const fs::path repository = m_App->GetDeviceModelFolderPath();
        fs::create_directories(repository);
        const fs::path sample = fs::path(KESTRION_SOURCE_DIR) / "samples/devicemodels";
        // Both versions are copied with their language files. A missing sample makes copy_file
        // throw, while a file already in the repository is simply replaced.
        for (const char* name :
             {"KSR-F400_V1.20.dm", "KSR-F400_V1.20.dm_L_ENG", "KSR-F400_V1.21.dm", "KSR-F400_V1.21.dm_L_ENG"})
            fs::copy_file(sample / name, repository / name, fs::copy_options::overwrite_existing);
    }
};

TEST_F(ConvertResultTest, SaveAsToTheNewerVersionShowsWhatChangedAndPrintsIt)
{
    ASSERT_TRUE(Start());
    InstallSampleModels();
    const fs::path file = CopyOfSample();
    ASSERT_TRUE(m_App->OpenDocumentFile(file));
    const fs::path converted = Path("converted.KsnPara");
    const fs::path exported = Path("PrintExport.txt");
    const fs::path pdf = Path("result.pdf");

    // Four steps are queued before the command is sent: the file dialog, the result dialog, the
    // print window, and the result dialog once more to close it. They run in this order, each
    // while its dialog is open.
    CModalScript script;
    script.OnDialog<QFileDialog>(
        [&](QFileDialog& dialog)
        {
            QString newer;
            // The filter stands for the model version to save as, so the one naming 1.21 is looked
            // for and selected before the file name is given. If none is offered, the failure
            // lists those that were.
            for (const QString& filter : dialog.nameFilters())
                if (filter.contains("KSR-F400 1.21"))
                    newer = filter;
            ASSERT_FALSE(newer.isEmpty()) << dialog.nameFilters().join(";").toStdString();
            dialog.selectNameFilter(newer);
            ChooseFile(dialog, QString::fromStdString(converted.string()));
        });
    // The question whether to convert is answered "Yes" by the test's message presenter.
    dt_convert_info shown;
    std::vector<dt_print_data> printLines;
    script.OnDialog<CDlgConvertInfo>(
        [&](CDlgConvertInfo& dialog)
        {
            // Copied out because the rows are compared with the export after the dialog has
            // closed.
            shown = dialog.GetInfo();
            printLines = dialog.GetPrintLines();
            EXPECT_EQ(dialog.windowTitle().toStdString(),
                      "Convert \"KSR-F400\" Parameters (from version \"1.20\" to version \"1.21\")");
            EXPECT_GT(dialog.GetConvertedField()->text().toInt(), 100);
            EXPECT_EQ(dialog.GetAddedField()->text().toInt(), shown.addedCount);
            EXPECT_EQ(dialog.GetDeletedField()->text().toInt(), shown.deletedCount);
            // Both kinds have to occur, or the tooltip checks in the loop below would have nothing
            // to check.
            EXPECT_GT(shown.addedCount, 0);
            EXPECT_GT(shown.deletedCount, 0);
            const QAbstractItemModel& rows = *dialog.GetList()->model();
            // An assertion that ends the step, because the loop uses the model's row number as an
            // index into shown.rows.
            ASSERT_EQ(rows.rowCount(), static_cast<int>(shown.rows.size()));
            ASSERT_EQ(rows.columnCount(), 3);
            EXPECT_EQ(rows.headerData(1, Qt::Horizontal).toString(), "Name");
            EXPECT_EQ(rows.headerData(2, Qt::Horizontal).toString(), "Value");
            bool sawAdded = false;
            bool sawDeleted = false;
            for (int r = 0; r < rows.rowCount(); ++r)
            {
                const dt_convert_info_row& row = shown.rows[static_cast<std::size_t>(r)];
                EXPECT_EQ(rows.index(r, 1).data().toString().toStdString(), row.displayName);
                EXPECT_EQ(rows.index(r, 2).data().toString().toStdString(), row.displayValue);
                // Column 0 shows the kind of change as an icon; the export has a text in its
                // place.
                EXPECT_FALSE(rows.index(r, 0).data(Qt::DecorationRole).value<QIcon>().isNull()) << r;
                const QString tip = rows.index(r, 1).data(Qt::ToolTipRole).toString();
                // The list and the dialog's own function must give the same tooltip, whatever the
                // kind of the row.
                EXPECT_EQ(tip, dialog.GetRowToolTip(r));
                if (row.item.kind == ConvertInfo::KIND_ADDED)
                {
                    sawAdded = true;
                    EXPECT_EQ(tip, "Additional new parameter with default value.");
                }
                if (row.item.kind == ConvertInfo::KIND_DELETED)
                {
                    sawDeleted = true;
                    EXPECT_EQ(tip, "Deleted parameter which is no longer available.");
                }
            }
            EXPECT_TRUE(sawAdded && sawDeleted);
            EXPECT_TRUE(dialog.GetPrintButton()->isEnabled());
            SaveShot(dialog, "convert_result");
            // Print... opens the print layer's window, answered by the next step.
            QTimer::singleShot(0, dialog.GetPrintButton(), &QPushButton::click);
        });
    script.OnDialog<CDlgPrintLines>(
        [&](CDlgPrintLines& print)
        {
            EXPECT_EQ(print.GetPreviewPageCount(), 1);
            // Export and PDF are written straight to the given paths, with no file dialog, so the
            // script needs no further step for them.
            EXPECT_TRUE(print.WriteExport(QString::fromStdString(exported.string())));
            EXPECT_TRUE(print.WritePdf(QString::fromStdString(pdf.string())));
            SaveShot(print, "convert_result_print");
            // Closing the print window leads back to the result dialog, which the last step then
            // closes so that the save can go on.
            print.reject();
        });
    script.OnDialog<CDlgConvertInfo>([](CDlgConvertInfo& dialog) { dialog.reject(); });
    Command(ID_FILE_SAVE_AS);
    // Ends the test here if a dialog did not appear, since the files read below would then be
    // missing.
    ASSERT_TRUE(script.Done()) << script.Left() << " steps left";
    ASSERT_FALSE(shown.rows.empty());

    // The export: title, summary, a blank line, the column titles, one row per list row whose
    // first column names the kind.
    const std::string text = ReadFile(exported);
    std::vector<std::string> lines;
    // Splits the text at line feeds. A line feed at the very end adds no empty line: "a\n\nb\n"
    // gives "a", "" and "b". If the last line has none, substr takes the rest and start moves to
    // the end of the text.
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    // The 4 stands for title, summary, blank line and column titles, so list row i is found at
    // lines[4 + i].
    ASSERT_EQ(lines.size(), shown.rows.size() + 4);
    // Begins with a tab because the kind column has an empty title.
    EXPECT_EQ(lines[3], "\tName\tValue");
    for (std::size_t i = 0; i < shown.rows.size(); ++i)
    {
        const dt_convert_info_row& row = shown.rows[i];
        EXPECT_EQ(lines[4 + i], ConvertInfo::GetKindPrintText(row.item.kind) + "\t" + row.displayName + "\t" +
                                    row.displayValue);
    }
    EXPECT_EQ(PythonReadsPdf(pdf), "1 True True");

    // The save went on after the result: the file holds data of the newer version.
    ASSERT_TRUE(fs::exists(converted));
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), converted.string() + "  - Omnivel");
    // Opened again from disk, so that the version below is read from the saved file and not from
    // the document in memory.
    ASSERT_TRUE(m_App->OpenDocumentFile(converted));
    dt_parameter_file_header header;
    ASSERT_TRUE(m_App->GetModel()->GetParameterFileHeader(header.device, header.versionContent,
                                                          header.versionSyntax));
    // The sample was saved from version 1.20, so this value shows that the data was converted and
    // not just stored under a new name.
    EXPECT_EQ(header.versionContent, "1.21");
}

TEST(PrintLayout, LongListsGoOnFurtherPagesAndTheExportKeepsOneLinePerRow)
{
    const CTempFolder folder("kestrion-print");
    // The title line comes first and is followed by 300 plain rows, more than one page can hold.
    std::vector<dt_print_data> lines{Line(dt_print_data::LINE_COLUMN_TITLES, {"", "Name", "Value"})};
    for (int i = 0; i < 300; ++i)
        lines.push_back(Line(dt_print_data::LINE_DATA, {"Added", "Parameter " + std::to_string(i), "1.00"}));
    // Tabs and line breaks inside a cell would split it.
    lines.push_back(Line(dt_print_data::LINE_DATA, {"Deleted", "Two\tparts", "two\nlines"}));
    const std::string text = CPrintLayout::ExportText(lines);
    // Searching backwards from position 0 can match at the very start alone, so this checks how
    // the text begins, without depending on the rows that follow.
    EXPECT_EQ(
        text.rfind("Convert \"KSR-F400\" Parameters\nSuccessfully converted values: 3\n\n\tName\tValue\n", 0),
        0u);
    // The last numbered row must be followed directly by the awkward one, whose tab and line feed
    // have each become a blank, so the row still has three columns on one line.
    EXPECT_NE(text.find("\nAdded\tParameter 299\t1.00\nDeleted\tTwo parts\ttwo lines\n"), std::string::npos);

    const fs::path pdf = folder.Path("long.pdf");
    int pages = 0;
    {
        // The writer lives in its own block so that the PDF is finished and closed before python
        // reads it; the page count is kept outside.
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        pages = CPrintLayout::Paint(writer, lines, "Omnivel");
    }
    EXPECT_GT(pages, 1);
    // The number Paint returns must match the page objects found in the file.
    EXPECT_EQ(PythonReadsPdf(pdf), std::to_string(pages) + " True True");

    // The preview pictures only the first pages of a long list.
    for (int i = 300; i < 1000; ++i)
        lines.push_back(Line(dt_print_data::LINE_DATA, {"Added", "Parameter " + std::to_string(i), "1.00"}));
    // The list now has 1002 lines: one of column titles, 300 plain rows, the awkward one and 700
    // more.
    const CDlgPrintLines print("Omnivel", lines, "PrintExport.txt");
    // The preview stops at 10 pages, however long the list is.
    EXPECT_EQ(print.GetPreviewPageCount(), 10);
}

TEST(PrintLayout, APictureIsFittedBetweenTheTitleAndTheFootWithItsAspectKept)
{
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                           QPageLayout::Millimeter);
    // Taken at 72 dpi, the resolution the page is rendered with below, so pixel positions in the
    // image can be compared with it directly.
    const QRect paintable = page.paintRectPixels(72);
    // A wide picture takes the page's width, a tall one the room's height; both stay centred.
    for (const QSizeF size : {QSizeF(800, 200), QSizeF(200, 800), QSizeF(760, 520)})
    {
        SCOPED_TRACE(size.width());
        CPrintLayout::dt_picture_page picture;
        picture.title = "Chart of Pdoc1";
        picture.size = size;
        // Fills the whole rectangle it is given with pure red, so the red area in the image shows
        // where the layout put the picture.
        picture.paint = [](QPainter& painter, const QRectF& rect) { painter.fillRect(rect, Qt::red); };
        const QImage image = CPrintLayout::RenderPicturePage(picture, "Omnivel", page, 72);
        // The image covers the full sheet with its margins, not just the paintable part.
        ASSERT_EQ(image.size(), page.fullRectPixels(72).size());
        QRect red;
        // Grows a rectangle around all pure red pixels. It starts out null, and uniting a null
        // rectangle with a pixel gives that pixel.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(255, 0, 0))
                    red |= QRect(x, y, 1, 1);
        ASSERT_FALSE(red.isEmpty());
        // The tolerance is 3 percent of the ratio, which leaves room for rounding to whole pixels:
        // 800 by 200 has the ratio 4 and may be off by 0.12.
        EXPECT_NEAR(static_cast<double>(red.width()) / red.height(), size.width() / size.height(),
                    size.width() / size.height() * 0.03);
        // Below the title, above the foot, inside the margins.
        EXPECT_GT(red.top(), paintable.top() + 12);
        EXPECT_LT(red.bottom(), paintable.bottom() - 12);
        EXPECT_GE(red.left(), paintable.left());
        EXPECT_LE(red.right(), paintable.right());
        EXPECT_NEAR(red.center().x(), paintable.center().x(), 2);
        // The picture must also use the room it has: either the full width, give or take 2 pixels,
        // or at least 80 percent of the height, the rest being left for title and foot. Without
        // this a tiny centred picture would pass.
        EXPECT_TRUE(red.width() >= paintable.width() - 2 || red.height() >= paintable.height() * 0.8);
    }
}

TEST(PrintLayout, AFileThatCannotBeWrittenIsSaidAndLeavesNothing)
{
    const CTempFolder folder("kestrion-print");
    // Not handed to the dialog, yet it receives the dialog's messages while it exists, so a failed
    // write is recorded here and no box waits for an answer.
    CRecordingMessagePresenter messages;
    CDlgPrintLines print("Omnivel", {Line(dt_print_data::LINE_DATA, {"Added", "P", "1"})}, "PrintExport.txt");
    // The folder in this path is never created, so neither file can be opened for writing.
    const fs::path missing = folder.Path("no such folder") / "PrintExport.txt";
    EXPECT_FALSE(print.WriteExport(QString::fromStdString(missing.string())));
    EXPECT_FALSE(print.WritePdf(QString::fromStdString(missing.string() + ".pdf")));
    // One message for each of the two failed writes. The assertion ends the test on another
    // number, because the next line reads the first text.
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_NE(messages.Texts()[0].find("could not be written"), std::string::npos) << messages.Texts()[0];
    // A failed write must not create the missing folder on its way.
    EXPECT_FALSE(fs::exists(missing.parent_path()));
}
