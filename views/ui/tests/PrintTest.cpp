// The print command with the document windows: the print range it offers by the open windows, the
// print of the whole tree checked by a python peer against the model (the export) and pdftotext
// (the PDF), the print of one list with its State column and of all list windows; a print
// changes no mark.
#include "CPeerProcess.h"
#include "ViewsUiTestSupport.h"
#include "app/ui/CDlgPrintLines.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/StringIds.h"
#include "views/ui/CPrintJob.h"
#include "views/ui/CSelectPrintContext.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <fstream>
#include <sstream>

namespace
{

namespace fs = std::filesystem;

const fs::path SAMPLE_MODEL = fs::path(KESTRION_SOURCE_DIR) / "samples/devicemodels/KSR-F400_V1.20.dm";

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class PrintTest : public ViewsFrameTest
{
protected:
    void SetUp() override
    {
        ViewsFrameTest::SetUp();
        ASSERT_TRUE(Start({"/file:" + CopyOfSample().string()}));
    }

    // What the range dialog offers when the print is asked for, and the range it starts with; the
    // dialog is cancelled.
    struct dt_offer
    {
        bool activeWindow = false;
        bool allWindows = false;
        int preset = -1;
        std::string path;
    };
    dt_offer Offer(const std::function<void()>& print)
    {
        dt_offer offer;
        CModalScript script;
        script.OnDialog<CSelectPrintContext>(
            [&offer](CSelectPrintContext& dialog)
            {
                offer.activeWindow =
                    dialog.GetRangeButton(CSelectPrintContext::RANGE_ACTIVE_WINDOW)->isEnabled();
                offer.allWindows = dialog.GetRangeButton(CSelectPrintContext::RANGE_ALL_WINDOWS)->isEnabled();
                for (int range = 0; range < 4; ++range)
                    if (dialog.GetRangeButton(range)->isChecked())
                        offer.preset = range;
                offer.path = dialog.GetPathEdit()->text().toStdString();
                EXPECT_TRUE(dialog.GetRangeButton(CSelectPrintContext::RANGE_COMPLETE_TREE)->isEnabled());
                EXPECT_TRUE(dialog.GetRangeButton(CSelectPrintContext::RANGE_SELECTED_BRANCH)->isEnabled());
                dialog.reject();
            });
        print();
        EXPECT_TRUE(script.Done());
        return offer;
    }

    // Prints a range through the dialog and writes what the preview shows as export and PDF.
    void PrintRange(int range, const fs::path& exported, const fs::path& pdf, const std::string& shot = {})
    {
        CModalScript script;
        script.OnDialog<CSelectPrintContext>(
            [range](CSelectPrintContext& dialog)
            {
                dialog.GetRangeButton(range)->click();
                dialog.accept();
            });
        script.OnDialog<CDlgPrintLines>(
            [&](CDlgPrintLines& print)
            {
                EXPECT_TRUE(print.WriteExport(QString::fromStdString(exported.string())));
                if (!pdf.empty())
                {
                    EXPECT_TRUE(print.WritePdf(QString::fromStdString(pdf.string())));
                }
                if (!shot.empty())
                    SaveShot(print, shot);
                print.reject();
            });
        Command(ID_FILE_PRINT);
        EXPECT_TRUE(script.Done());
    }
};

TEST_F(PrintTest, TheRangeDialogOffersTheWindowRangesOnlyWithAListWindowActive)
{
    const int pickup = FindItem({PROTECTION, "Parameter set 1", "I> - ANSI 50/51"});
    Tree().SelectItem(pickup);
    // No window: the tree's ranges only, the selected branch first.
    dt_offer offer = Offer([this] { Command(ID_FILE_PRINT); });
    EXPECT_FALSE(offer.activeWindow);
    EXPECT_FALSE(offer.allWindows);
    EXPECT_EQ(offer.preset, CSelectPrintContext::RANGE_SELECTED_BRANCH);
    EXPECT_EQ(offer.path,
              "Main menu/Protection - Protection functions and parameter sets/Parameter set 1/I> - "
              "ANSI 50/51");

    // One list window: its own print starts with it; all windows need a second.
    DoubleClick(pickup);
    offer = Offer([this] { m_Templates->GetActiveFrame()->OnCommand(ID_FILE_PRINT); });
    EXPECT_TRUE(offer.activeWindow);
    EXPECT_FALSE(offer.allWindows);
    EXPECT_EQ(offer.preset, CSelectPrintContext::RANGE_ACTIVE_WINDOW);
    // The tree's print starts with the branch, the window's range offered.
    offer = Offer([this] { Tree().OnCommand(ID_FILE_PRINT); });
    EXPECT_TRUE(offer.activeWindow);
    EXPECT_EQ(offer.preset, CSelectPrintContext::RANGE_SELECTED_BRANCH);

    DoubleClick(FindItem({MEASUREMENT, "Currents"}));
    offer = Offer([this] { Command(ID_FILE_PRINT); });
    EXPECT_TRUE(offer.activeWindow);
    EXPECT_TRUE(offer.allWindows);
    EXPECT_EQ(offer.preset, CSelectPrintContext::RANGE_ACTIVE_WINDOW);

    CModalScript script;
    script.OnDialog<CSelectPrintContext>(
        [](CSelectPrintContext& dialog)
        {
            const int height = dialog.height();
            dialog.resize(dialog.width() + 200, height + 200);
            QApplication::processEvents();
            EXPECT_EQ(dialog.height(), height);
            SaveShot(dialog, "print_range");
            dialog.reject();
        });
    Command(ID_FILE_PRINT);
    EXPECT_TRUE(script.Done());
}

TEST_F(PrintTest, TheTreePrintHoldsEveryLeafWithItsValuesAsTheModelHasThem)
{
    const fs::path exported = Path("tree.txt");
    const fs::path pdf = Path("tree.pdf");
    Tree().SelectItem(FindItem({}));
    PrintRange(CSelectPrintContext::RANGE_COMPLETE_TREE, exported, pdf, "tree_print_preview");
    CPeerProcess exportPeer("tree_print.py", {"export", exported.string(), SAMPLE_MODEL.string()});
    EXPECT_EQ(exportPeer.ReadAll(), "ok\n");
    CPeerProcess pdfPeer("tree_print.py", {"pdf", pdf.string(), exported.string()});
    EXPECT_EQ(pdfPeer.ReadAll(), "ok\n");
    CPeerProcess pages("pdf_pages.py", {pdf.string()});
    const std::string read = pages.ReadLine();
    EXPECT_GT(std::stoi(read), 5) << read;
    EXPECT_NE(read.find("True True"), std::string::npos) << read;
}

TEST_F(PrintTest, AListPrintsWithItsStateColumnAllListsWithTheirPathsAndNoMarkChanges)
{
    // A modified time multiplier: the rows and the tree show it before and after the prints.
    const int pickup = FindItem({PROTECTION, "Parameter set 1", "I> - ANSI 50/51"});
    ASSERT_TRUE(m_App->GetModel()->SetParameter("0.20", "/root/MDM/Prot_I1/Set/I1_TMS", "1",
                                                Tree().GetItemData(pickup)->GetPath(), ""));
    m_App->SetParametersModified();
    DoubleClick(FindItem({MEASUREMENT, "Currents"}));
    DoubleClick(pickup);
    const CDeviceDataList& list = ActiveList()->GetList();
    // An adaptive list shows the images of its values in their columns.
    std::vector<int> images;
    for (int row = 0; row < list.GetRowCount(); ++row)
        for (int column = 0; column < list.GetColumnCount(); ++column)
            images.push_back(list.GetCell(row, column).image);
    ASSERT_NE(std::find(images.begin(), images.end(), CDeviceDataList::IMAGE_MODIFIED), images.end());
    const std::uint8_t mark = m_Frame->GetTreeBar()->GetModel().GetMarks().GetState(pickup);
    EXPECT_EQ(mark, CTreeItemMarks::STATE_MODIFIED);

    const fs::path one = Path("one.txt");
    PrintRange(CSelectPrintContext::RANGE_ACTIVE_WINDOW, one, {});
    std::istringstream lines(ReadFile(one));
    std::vector<std::string> text;
    for (std::string line; std::getline(lines, line);)
        text.push_back(line);
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text[0],
              " Protection - Protection functions and parameter sets/Parameter set 1/I> - ANSI 50/51");
    EXPECT_EQ(text[1], m_App->GetDeviceDescription());
    EXPECT_EQ(text[3], "State\tName\tDefaultSet\t1: Binary input 2\t2: Cold load pickup\tUnit");
    EXPECT_EQ(text[5], "\tI> pickup current\t1.00\t1.20\t1.50\tA");
    EXPECT_EQ(text[7], "modified\tI> time multiplier\t0.20\t\t\t");
    // The rows, then the line that closes the table.
    EXPECT_EQ(text.size(), 4u + static_cast<std::size_t>(list.GetRowCount()) + 1u);
    EXPECT_EQ(text.back(), "\t\t\t\t\t");

    const fs::path all = Path("all.txt");
    PrintRange(CSelectPrintContext::RANGE_ALL_WINDOWS, all, {});
    const std::string everything = ReadFile(all);
    EXPECT_EQ(everything.rfind("Contents of all active windows\n", 0), 0u);
    // Each list under the lines of its path, in the order the windows were opened.
    const std::size_t currents = everything.find(" Measurement - Measured values and demand\t");
    const std::size_t settings = everything.find(" Protection - Protection functions and parameter sets\t");
    ASSERT_NE(currents, std::string::npos);
    ASSERT_NE(settings, std::string::npos);
    EXPECT_LT(currents, settings);
    EXPECT_NE(everything.find("../Currents\t"), std::string::npos);
    EXPECT_NE(everything.find("../../I> - ANSI 50/51\t"), std::string::npos);
    EXPECT_NE(everything.find("\tCurrent IL1\t?\tA\t"), std::string::npos);

    std::vector<int> after;
    for (int row = 0; row < list.GetRowCount(); ++row)
        for (int column = 0; column < list.GetColumnCount(); ++column)
            after.push_back(list.GetCell(row, column).image);
    EXPECT_EQ(after, images);
    EXPECT_EQ(m_Frame->GetTreeBar()->GetModel().GetMarks().GetState(pickup), mark);
}

} // namespace
