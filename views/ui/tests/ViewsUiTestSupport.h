#pragma once

// What the tests of the document windows share: the program's main frame with its document
// templates, as Quarrow makes them, and the device tree's items by the texts of their path.

#include "UiTestSupport.h"
#include "app/ui/CTreeCtrlBar.h"
#include "views/ui/CDeviceDataListCtrl.h"
#include "views/ui/CDeviceDataTree.h"
#include "views/ui/CDocumentTemplates.h"
#include "views/ui/CMDIChildFrame.h"
#include "views/ui/CViewListCtrlData.h"

#include <QtTest/QTest>

#include <initializer_list>
#include <memory>
#include <string>

// The sample relay's branches as the device tree names them.
inline constexpr const char* PROTECTION = "Protection - Protection functions and parameter sets";
inline constexpr const char* MEASUREMENT = "Measurement - Measured values and demand";
inline constexpr const char* RECORDER = "Disturbance recorder - Disturbance and fault recorder";

class ViewsFrameTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_Templates = std::make_unique<CDocumentTemplates>(*m_App, *m_Frame);
        m_Frame->SetDocumentWindows(m_Templates.get());
    }

    void TearDown() override
    {
        m_Templates.reset();
        FrameTest::TearDown();
    }

    CDeviceDataTree& Tree() const { return *m_Templates->GetTree(); }

    // The item below the root whose texts, level by level, are the ones given; -1 when none is.
    int FindItem(std::initializer_list<std::string> texts) const
    {
        const CDeviceTreeModel& model = m_Frame->GetTreeBar()->GetModel();
        const CTreeStructure& structure = model.GetMarks().GetStructure();
        int item = structure.GetRoot();
        for (const std::string& text : texts)
        {
            int found = -1;
            for (const int child : structure.GetChildren(item))
            {
                if (model.GetTree().nodes[static_cast<std::size_t>(child)].text == text)
                {
                    found = child;
                    break;
                }
            }
            if (found < 0)
            {
                ADD_FAILURE() << "no item \"" << text << "\"";
                return -1;
            }
            item = found;
        }
        return item;
    }

    // Double-clicks the item in the tree, as a person would.
    void DoubleClick(int item)
    {
        const QModelIndex index = m_Frame->GetTreeBar()->GetModel().IndexOfNode(item);
        ASSERT_TRUE(index.isValid());
        Tree().scrollTo(index);
        QApplication::processEvents();
        const QPoint point = Tree().visualRect(index).center();
        QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QApplication::processEvents();
    }

    CViewListCtrlData* ActiveList() const { return m_Templates->GetActiveListView(); }

    // The texts of a list's column titles and of one column of its rows.
    static std::vector<std::string> ColumnTitles(const CDeviceDataList& list)
    {
        std::vector<std::string> titles;
        for (int column = 0; column < list.GetColumnCount(); ++column)
            titles.push_back(list.GetColumn(column).title);
        return titles;
    }
    static std::vector<std::string> ColumnTexts(const CDeviceDataList& list, int column)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < list.GetRowCount(); ++row)
            texts.push_back(list.GetCell(row, column).text);
        return texts;
    }

    CRecordingMessagePresenter m_Messages;
    std::unique_ptr<CDocumentTemplates> m_Templates;
};
