// The shared controls: the tooltip with a title and a description, the list colours, the bitmap
// drawn with a transparent colour, the file-dialog filters and the tree model's empty states.
#include "app/ui/CBitmapTransparent.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CDeviceTreeModel.h"
#include "app/ui/CFileDialogFilter.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace
{

// Registers two buttons, one with a description and one without, and asks for the tip of each in
// turn. The title of the first comes from the button's own text: "&Edit..." loses its mnemonic
// sign and its dots and becomes "Edit".
TEST(CustomToolTip, TitleDescriptionAndImageOfTheToolShown)
{
    QWidget dialog;
    QPushButton edit("&Edit...", &dialog);
    QPushButton plain("Plain", &dialog);
    CCustomToolTipCtrl tips(&dialog);
    // With true the text becomes the description under the button's title; with false, as for the
    // second button, the text itself is the title.
    ASSERT_TRUE(tips.AddToolWithDescription(&edit, "Edit the value", true, 301));
    ASSERT_TRUE(tips.AddToolWithDescription(&plain, "Only this", false, 0));

    CCustomToolTipCtrl::dt_tip tip = tips.OnShow(&edit);
    EXPECT_EQ(tip.title, "Edit");
    EXPECT_EQ(tip.description, "Edit the value");
    EXPECT_EQ(tip.image, 301u);
    EXPECT_TRUE(CCustomToolTipCtrl::ToRichText(tip).contains("<b>Edit</b>"));

    // A tool without description shows its text only, nothing of the tip before.
    tip = tips.OnShow(&plain);
    EXPECT_EQ(tip.title, "Only this");
    EXPECT_TRUE(tip.description.isEmpty());
    EXPECT_EQ(tip.image, 0u);

    // A second registration replaces description and image.
    tips.AddToolWithDescription(&edit, "Another text", true, 300);
    // The tip is held by value, so it has to be asked for again to see the new registration.
    tip = tips.OnShow(&edit);
    EXPECT_EQ(tip.description, "Another text");
    EXPECT_EQ(tip.image, 300u);

    const CCustomToolTipCtrl::dt_tooltip_params params = tips.GetParams();
    EXPECT_TRUE(params.roundedCorners);
    EXPECT_EQ(params.fill, QColor(255, 255, 255));
    EXPECT_EQ(params.fillGradient, QColor(228, 228, 240));
    EXPECT_EQ(params.text, QColor(61, 83, 80));
    EXPECT_EQ(params.border, QColor(144, 149, 168));
    // The border colour must also reach the style sheet of the whole application; the search is
    // for the exact text, spaces included.
    EXPECT_TRUE(qApp->styleSheet().contains("rgb(144, 149, 168)"));
}

// Checks the colours twice, as the list computes them and as they appear in the painted pixels,
// first without and then with a highlighted column.
TEST(DefaultListCtrl, RowsAlternateAndTheHighlightedColumnIsDarker)
{
    // The model has no items, so no text can cover the centre of a cell where the colour is
    // sampled.
    QStandardItemModel model(4, 3);
    CDefaultListCtrl list;
    list.setModel(&model);
    // Only the visible part is grabbed, so the window must be large enough to show the sampled
    // cells.
    list.resize(400, 200);
    // Keeps the selection colour out of the sampled cells.
    list.setSelectionMode(QAbstractItemView::NoSelection);
    list.show();
    QApplication::processEvents();

    // Grabs the viewport anew on each call, so a colour read after a change comes from a new
    // painting. visualRect() gives viewport coordinates, which fit the grabbed image.
    const auto cellColour = [&](int row, int column)
    {
        const QImage image = list.viewport()->grab().toImage();
        const QRect cell = list.visualRect(model.index(row, column));
        return image.pixelColor(cell.center());
    };
    for (int row = 0; row < 4; ++row)
    {
        const QColor expected = row % 2 == 0 ? QColor(232, 232, 232) : QColor(206, 205, 214);
        EXPECT_EQ(cellColour(row, 2), expected) << row;
        EXPECT_EQ(list.OnGetCellBkColor(row, 2), expected) << row;
    }
    list.SetHighlightColumn(2);
    QApplication::processEvents();
    for (int row = 0; row < 4; ++row)
    {
        // Column 2 gets darker but still alternates, from 232 to 222 in even rows; column 1 beside
        // it must keep its former colours.
        EXPECT_EQ(cellColour(row, 2), row % 2 == 0 ? QColor(222, 222, 222) : QColor(202, 202, 202)) << row;
        EXPECT_EQ(cellColour(row, 1), row % 2 == 0 ? QColor(232, 232, 232) : QColor(206, 205, 214)) << row;
    }
}

TEST(BitmapTransparent, TheTransparentColourLetsTheBackgroundThrough)
{
    // A blue bitmap whose corners are magenta, drawn over grey.
    QImage bitmap(8, 8, QImage::Format_RGB32);
    // The format has no alpha channel, so transparency can only come from the colour given to the
    // drawing.
    bitmap.fill(QColor(0, 0, 200));
    for (const QPoint corner : {QPoint(0, 0), QPoint(7, 0), QPoint(0, 7), QPoint(7, 7)})
        bitmap.setPixelColor(corner, QColor(255, 0, 255));
    // The loader ignores the number it is asked for and returns this bitmap, so 4711 needs no
    // resource behind it.
    const CBitmapTransparent drawing(4711, QColor(255, 0, 255),
                                     [&](std::uint32_t) { return QPixmap::fromImage(bitmap); });
    EXPECT_EQ(drawing.GetSize(), QSize(8, 8));
    QImage target(20, 20, QImage::Format_RGB32);
    target.fill(QColor(128, 128, 128));
    {
        // The block ends the painter, and with it the painting on the image, before the pixels are
        // read.
        QPainter painter(&target);
        drawing.Draw(painter, 5, 6);
    }
    // Drawn at (5, 6), the 8 by 8 bitmap covers x 5 to 12 and y 6 to 13. So (5, 6) and (12, 13)
    // are magenta corners that stay grey, (6, 6) is the blue pixel beside a corner, and (4, 6)
    // lies just outside.
    EXPECT_EQ(target.pixelColor(5, 6), QColor(128, 128, 128));
    EXPECT_EQ(target.pixelColor(12, 13), QColor(128, 128, 128));
    EXPECT_EQ(target.pixelColor(6, 6), QColor(0, 0, 200));
    EXPECT_EQ(target.pixelColor(9, 10), QColor(0, 0, 200));
    EXPECT_EQ(target.pixelColor(4, 6), QColor(128, 128, 128));
}

TEST(FileDialogFilter, PairsBecomeQtFiltersWithTheirPatterns)
{
    // A description that already names its pattern does not get it twice, "*.*" becomes "*", and
    // the closing bars add no entry.
    EXPECT_EQ(
        CFileDialogFilter::ToQtFilters("Kestrion Parameter (*.KsnPara)|*.KsnPara|All Files (*.*)|*.*||"),
        (QStringList{"Kestrion Parameter (*.KsnPara)", "All Files (*)"}));
    // A description without a pattern gets it in parentheses, with the semicolons turned into
    // spaces.
    EXPECT_EQ(CFileDialogFilter::ToQtFilters("All Parameter Files|*.KsnPara;*.TmlPara|"),
              (QStringList{"All Parameter Files (*.KsnPara *.TmlPara)"}));
    EXPECT_EQ(CFileDialogFilter::ToQtFilters(""), QStringList());
}

TEST(DeviceTreeModel, NoDataItemEmptyTreeAndParents)
{
    CDeviceTreeModel model;
    model.SetNoDataItem("<No Device Data loaded>");
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "<No Device Data loaded>");
    // The placeholder row has text but no node behind it, so callers of GetNode() must expect
    // null.
    EXPECT_EQ(model.GetNode(model.index(0, 0)), nullptr);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);

    dt_device_tree tree;
    // The first value of a node is its parent's position in this vector, -1 for the top level.
    // Nodes 1 and 3 hang below node 0, node 2 below node 1, and node 4 is a second top-level row.
    tree.nodes = {{-1, "root", 1, 0, "/r", "root"},
                  {0, "a", 2, 32818, "/r/a", "folder"},
                  {1, "b", 3, 0, "/r/a/b", "entryList"},
                  {0, "c", 3, 0, "/r/c", "entryList"},
                  {-1, "d", 3, 0, "/d", "entryList"}};
    model.SetTree(tree);
    EXPECT_EQ(model.rowCount(), 2);
    const QModelIndex root = model.index(0, 0);
    EXPECT_EQ(model.rowCount(root), 2);
    EXPECT_EQ(model.data(model.index(1, 0, root)).toString(), "c");
    const QModelIndex b = model.index(0, 0, model.index(0, 0, root));
    EXPECT_EQ(model.data(b).toString(), "b");
    EXPECT_EQ(model.parent(model.parent(b)), root);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "d");
    // The result holds positions in the vector, not rows: "a" is 1 and "c" is 3, while the
    // top-level "d" is not among them.
    EXPECT_EQ(model.GetRootChildren(), (std::vector<int>{1, 3}));
    // A mark stands in front of the image.
    const QModelIndex c = model.index(1, 0, root);
    const auto picture = [&]
    { return model.data(c, Qt::DecorationRole).value<QIcon>().pixmap(28, 16).toImage(); };
    const QImage plain = picture();
    // The mark is set by the node's position, 3, although "c" is row 1 below its parent.
    model.GetMarks().SetItemMark(3, false, true);
    EXPECT_NE(picture(), plain);
    model.GetMarks().SetItemMark(3, false, false);
    EXPECT_EQ(picture(), plain);
}

} // namespace
