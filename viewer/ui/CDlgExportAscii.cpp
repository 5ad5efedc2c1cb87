/*
 * Lets the user tick channels and name a file, then hands both back through the caller's
 * dt_export_dialog. The constructor fills the widgets from that data, the handlers keep the OK
 * button in step with the file name, and accept writes the results. Cancel leaves the data as it
 * came. The data is held by reference, so it must outlive the dialog.
 */
#include "viewer/ui/CDlgExportAscii.h"

#include "platform/MessageBox.h"
#include "ui_common/CFileDialogFilter.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/ui/ViewerUiText.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Viewer;

CDlgExportAscii::CDlgExportAscii(dt_export_dialog& data, QWidget* parent) : QDialog(parent), m_Data(data)
{
    setWindowTitle(ToQString(data.caption));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* channels = new QGroupBox(Text(IDS_EXPORT_CHANNELS));
    auto* channelLayout = new QVBoxLayout(channels);
    channelLayout->addWidget(&m_List);
    layout->addWidget(channels, 1);
    for (std::size_t i = 0; i < data.names.size(); ++i)
    {
        auto* item = new QListWidgetItem(ToQString(data.names[i]), &m_List);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // presetStates may be shorter than names: with three names and the states 1, 0 the first
        // channel is ticked and the other two are not.
        item->setCheckState(i < data.presetStates.size() && data.presetStates[i] != 0 ? Qt::Checked
                                                                                      : Qt::Unchecked);
    }
    auto* file = new QGroupBox(Text(IDS_EXPORT_FILE));
    auto* fileLayout = new QHBoxLayout(file);
    m_FileEdit.setText(ToQString(data.fileName));
    m_Browse.setText("...");
    m_Browse.setFixedWidth(32);
    fileLayout->addWidget(&m_FileEdit, 1);
    fileLayout->addWidget(&m_Browse);
    layout->addWidget(file);
    auto* bottom = new QHBoxLayout;
    m_AllOn.setText(Text(IDS_EXPORT_ALL_ON));
    bottom->addWidget(&m_AllOn);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_Ok = buttons->button(QDialogButtonBox::Ok);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgExportAscii::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Works one way: switching the box sets every item, but ticking a single item leaves the box
    // as it is.
    connect(&m_AllOn, &QCheckBox::toggled, this,
            [this](bool on)
            {
                for (int i = 0; i < m_List.count(); ++i)
                    m_List.item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            });
    connect(&m_FileEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_Ok->setEnabled(!text.isEmpty()); });
    connect(&m_Browse, &QPushButton::clicked, this, [this] { Browse(); });
    // The file name was set before textChanged was connected, so the first state of OK is worked
    // out here.
    m_Ok->setEnabled(!m_FileEdit.text().isEmpty());
    resize(420, 480);
}

void CDlgExportAscii::Browse()
{
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("txt");
    dialog.setNameFilters(CFileDialogFilter::ToQtFilters(ToQString(m_Data.filter)));
    const QString current = m_FileEdit.text();
    if (!current.isEmpty())
    {
        // The save dialog opens in the folder of the current file and offers its name without the
        // last suffix: data.txt is offered as data, and the default suffix puts txt back.
        const QFileInfo info(current);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.completeBaseName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_FileEdit.setText(dialog.selectedFiles().front());
    m_Ok->setEnabled(!m_FileEdit.text().isEmpty());
}

void CDlgExportAscii::accept()
{
    if (m_FileEdit.text().isEmpty())
    {
        ShowMessage(LoadString(IDS_ENTER_FILE_NAME), MessageButtons::ok, MessageIcon::warning);
        return;
    }
    m_Data.fileName = ToUtf8(m_FileEdit.text());
    // One entry per list item in the order of names, 1 for ticked and 0 for not. Without the
    // clear, states already in the vector would stay in front and shift the new ones.
    m_Data.chosenStates.clear();
    for (int i = 0; i < m_List.count(); ++i)
        m_Data.chosenStates.push_back(m_List.item(i)->checkState() == Qt::Checked ? 1 : 0);
    QDialog::accept();
}
