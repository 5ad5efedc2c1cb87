/*
 * Shows the rows kept by CTimeSliderRows in a list of two columns, name and value. RowsChanged
 * converts each row to a list item and passes the complete set on, even if a single value changed.
 */
#include "viewer/ui/CTimeSlider.h"

#include "platform/Resources.h"
#include "ui_common/UiText.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/ui/CQtCanvas.h"

#include <QtWidgets/QVBoxLayout>

using namespace Viewer;

CTimeSlider::CTimeSlider(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The list is a member, so it is destroyed before the QWidget base could delete it as a child.
    layout->addWidget(&m_List);
    m_List.SetColumns(ToQString(LoadString(IDS_SLIDER_NAME)), 143, ToQString(LoadString(IDS_SLIDER_VALUE)),
                      118);
    // An explicit minimum overrides the one the layout takes from the list, so the pane can be
    // made very narrow.
    setMinimumSize(1, 1);
}

void CTimeSlider::Prepare(const dt_log_font& displayFont)
{
    m_List.SetColourMode(TVisualListCtrl::COLOURS_ROW_TEXT);
    m_List.show();
    ApplyFont(displayFont);
}

void CTimeSlider::ApplyFont(const dt_log_font& font)
{
    m_List.setFont(ToQFont(font));
}

void CTimeSlider::RowsChanged(bool layout)
{
    std::vector<TVisualListCtrl::dt_item> items;
    for (const dt_row& row : GetRows())
    {
        TVisualListCtrl::dt_item item;
        item.label = ToQString(row.label);
        item.value = ToQString(row.value);
        item.text = ToQColor(row.colour);
        items.push_back(item);
    }
    if (layout)
        m_List.SetItems(std::move(items));
    else
        m_List.UpdateItems(std::move(items));
}
