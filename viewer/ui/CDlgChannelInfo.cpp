/*
 * Shows a channel's name, unit and skew above a table of its samples. The labels are filled once
 * in the constructor, while the table's model asks the channel for a cell's text when the view
 * requests it, so long recordings need no list of strings built in advance. The model keeps a
 * reference to the channel, which therefore must outlive the dialog.
 */
#include "viewer/ui/CDlgChannelInfo.h"

#include "recorder_reader/GenericChannelReader.h"
#include "viewer/CChannelBase.h"
#include "viewer/ValueText.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/ui/CQtCanvas.h"
#include "viewer/ui/ViewerUiText.h"

#include <QtCore/QAbstractTableModel>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Viewer;

namespace
{

// One row per sample of the channel, asked of the channel when the list shows it.
class CSampleModel : public QAbstractTableModel
{
public:
    explicit CSampleModel(CChannelBase& channel, QObject* parent)
        : QAbstractTableModel(parent), m_Channel(channel)
    {
        const GenericChannelReader* reader = channel.GetReaderChannel();
        // Qt counts rows in int, so 3,000,000,000 samples are cut to 2,147,483,647 rows. A channel
        // without a reader gives an empty table. The count is taken once and does not follow later
        // changes.
        m_Count = reader != nullptr
                      ? static_cast<int>(std::min<std::uint32_t>(reader->GetSampleCount(), INT32_MAX))
                      : 0;
    }
    // A valid parent means a cell, and cells of a table have no children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_Count; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        const std::uint32_t ids[] = {IDS_SLIDER_SAMPLE, IDS_SLIDER_TIME, IDS_SLIDER_VALUE};
        // The range is checked before the array is read; other sections get an empty header.
        return section >= 0 && section < 3 ? Text(ids[section]) : QVariant();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const int sample = index.row();
        std::string text;
        switch (index.column())
        {
        case 0:
            return QString::number(sample);
        case 1:
            // If the channel has no text for the sample, the cell stays blank and shows nothing
            // left over from the failed call.
            if (!m_Channel.GetSampleTimeText(sample, text, true))
                text.clear();
            break;
        default:
            if (!m_Channel.GetValueText(static_cast<std::uint32_t>(sample), text))
                text.clear();
            break;
        }
        return ToQString(text);
    }

private:
    CChannelBase& m_Channel;
    int m_Count = 0;
};

} // namespace

CDlgChannelInfo::CDlgChannelInfo(CChannelBase& channel, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Text(IDS_INFO_TITLE));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(ToQString(channel.GetName()));
    // A channel without a font of its own gets a default-constructed one.
    QFont font = ToQFont(channel.GetFont() != nullptr ? *channel.GetFont() : dt_log_font());
    font.setPixelSize(font.pixelSize() + 4);
    font.setBold(true);
    name->setFont(font);
    QPalette palette = name->palette();
    palette.setColor(QPalette::WindowText, ToQColor(channel.GetColour()));
    name->setPalette(palette);
    layout->addWidget(name);
    std::string skew = ValueText::Fixed(channel.GetSkew(), 6);
    // Right-aligns the number to eight characters: six characters get two spaces, eight or more
    // get none. The size test also keeps the unsigned subtraction from wrapping round.
    skew.insert(0, skew.size() < 8 ? 8 - skew.size() : 0, ' ');
    auto* details = new QLabel(ToQString(
        ViewerText::Fill(LoadString(IDS_CHANNEL_INFO_TEXT), {channel.GetName(), channel.GetUnit(), skew})));
    // Keeps Qt from reading markup into a channel name or unit that contains angle brackets.
    details->setTextFormat(Qt::PlainText);
    layout->addWidget(details);
    // A view does not take ownership of its model, so the list is also made its parent and deletes
    // it.
    m_List.setModel(new CSampleModel(channel, &m_List));
    m_List.verticalHeader()->hide();
    m_List.verticalHeader()->setDefaultSectionSize(m_List.fontMetrics().height() + 4);
    for (int column = 0; column < 3; ++column)
        m_List.setColumnWidth(column, 100);
    m_List.horizontalHeader()->setStretchLastSection(true);
    m_List.setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(&m_List, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(380, 460);
}
