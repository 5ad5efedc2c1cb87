/*
 * Shows the configuration parameters behind a device's type code in an editable list, together
 * with the code that results from them. CRecordedValuesEdit decides whether editing is allowed,
 * when Apply is enabled and what Apply and Cancel do; the dialog forwards the user's actions to
 * it. Edits go through the list or the type code dialog into the application's model, and
 * UpdateTypeCode then reads the code back from there. Recorder and edit logic are set up before
 * the list is filled, and the list has to be destroyed before the node data.
 */
#include "dialogs/ui/CDlgEditDeviceConfiguration.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "dialogs/ui/CDlgEditTypeCode.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "views/ui/CDeviceDataListCtrl.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace
{

QLineEdit* ReadOnlyField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    return field;
}

} // namespace

CDlgEditDeviceConfiguration::CDlgEditDeviceConfiguration(COmnivelApp& app, CNewFileHost& host, bool newFile,
                                                         CValueEditDialogs* editDialogs, QWidget* parent)
    : QDialog(parent), m_App(app), m_pList(new CDeviceDataListCtrl(app, this)),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pDeviceType(ReadOnlyField(this, "DeviceTypeField")),
      m_pModelFile(ReadOnlyField(this, "ModelFileField")), m_pTypeCode(ReadOnlyField(this, "TypeCodeField")),
      m_pTypeCodeButton(new QPushButton(this)), m_pNoteIcon(new QLabel(this)), m_pNote(new QLabel(this)),
      m_pApply(new QPushButton("Apply", this)), m_pEditButton(new QPushButton("Edit...", this)),
      m_pCancel(new QPushButton("Cancel", this)), m_pHelp(new QPushButton("Help", this))
{
    // Override cursors are stacked, so this needs the matching restoreOverrideCursor at the end of
    // the constructor. A return added in between would leave the wait cursor on for the whole
    // application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setObjectName("EditDeviceConfigurationDialog");
    m_pList->setObjectName("ConfigurationList");
    m_pTypeCodeButton->setObjectName("TypeCodeButton");
    m_pApply->setObjectName("ApplyButton");
    m_pEditButton->setObjectName("EditButton");
    m_pCancel->setObjectName("CancelButton");
    m_pNote->setObjectName("NoteText");
    CDeviceDataList& list = m_pList->GetList();
    list.SetEditDialogs(editDialogs);
    // Must exist before FillList below: the values are recorded at the first fill, and those are
    // what Cancel can put back in modify mode. m_pEdit works on this object, so it is created
    // second.
    m_pRecorded = std::make_unique<CDeviceDataRecordedList>(list);
    m_pEdit = std::make_unique<CRecordedValuesEdit>(
        newFile ? CRecordedValuesEdit::Mode::newFile : CRecordedValuesEdit::Mode::modify, host, *m_pRecorded);
    m_pEdit->Open();
    setWindowTitle(newFile ? "Create New Parameter File"
                           : ToQString(LoadString(IDS_MODIFY_DEVICE_CONFIGURATION)));

    CDataModelToHMI* model = app.GetModel();
    dt_main_attributes attributes;
    if (model != nullptr)
    {
        model->GetMainAttributes(attributes);
        m_TypeCodePath = model->GetTypeCodePath();
    }
    // Only the file the model was loaded from is named; nothing of the service changes.
    const CParameterfileUtilities& files = app.GetParameterfileUtilities();
    // The field stays empty for a container file or while no device model is loaded. Otherwise it
    // shows the bare file name without its folder.
    if (!files.IsContainerFile() && files.IsDeviceModelLoaded())
        m_pModelFile->setText(ToQString(files.GetDeviceModelFile().filename().string()));
    m_pDeviceType->setText(ToQString(attributes.shortText + ", Version " + attributes.versionContent));

    if (!m_TypeCodePath.empty())
    {
        // The dialog owns the node data because the list keeps just a pointer to it.
        m_pNodeData = std::make_unique<CDeviceData>(model, m_TypeCodePath);
        list.FillList(model, m_TypeCodePath, m_pNodeData.get());
        list.RefreshList(true);
        list.SelectItem(0);
        m_pList->resizeColumnsToContents();
        m_pList->horizontalHeader()->setStretchLastSection(true);
    }
    else
    {
        // Reached without a model as well as with a model that has no type code path. The emptied
        // list also keeps the type code button disabled, as UpdateButtons asks for at least one
        // row.
        list.DeleteAllRows();
        m_pList->setEnabled(false);
    }
    m_pTypeCode->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Bitmap 303 is preferred, then the icon of the modify command; if neither yields an icon, the
    // text \"...\" set below keeps the button from being blank.
    m_pTypeCodeButton->setIcon(CUiResources::Bitmap(303).isNull()
                                   ? CUiResources::CommandIcon(ID_MODIFY_PARAMETERS)
                                   : QIcon(CUiResources::Bitmap(303)));
    m_pTypeCodeButton->setText(m_pTypeCodeButton->icon().isNull() ? "..." : QString());
    m_pTypeCodeButton->setToolTip(ToQString(LoadString(IDS_TIP_DIRECT_TYPECODE)));
    m_pTypeCode->setToolTip(ToQString(LoadString(IDS_TIP_RESULTING_TYPECODE)));
    m_pModelFile->setToolTip(ToQString(LoadString(IDS_TIP_DEVICE_MODEL_FILENAME)));
    m_pList->setToolTip(ToQString(LoadString(IDS_TIP_DEVICE_CONFIGURATION)));
    m_pToolTip->AddDialogButtons(m_pApply, newFile ? IDS_TIP_CREATE_NEW_FILE : IDS_TIP_APPLY_DEVICE_TYPE,
                                 m_pCancel, m_pHelp);
    m_pToolTip->AddToolWithDescription(m_pEditButton, ToQString(LoadString(IDS_TIP_EDIT_CONFIGURATION)), true,
                                       0);

    if (!m_pEdit->IsEditable())
    {
        m_pNoteIcon->setPixmap(CUiResources::Icon(IDI_READ_ONLY).pixmap(16, 16));
        m_pNote->setText(ToQString(LoadString(IDS_CONFIGURATION_NOT_EDITABLE)));
    }
    m_pNoteIcon->setVisible(!m_pEdit->IsEditable());

    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    fields->addRow("Device Type:", m_pDeviceType);
    fields->addRow("Device Model Filename:", m_pModelFile);
    auto* typeCode = new QHBoxLayout;
    typeCode->addWidget(new QLabel("Resulting Device Typecode:", this));
    // The type code row keeps to the bottom-left corner: its field keeps the width of a long code.
    m_pTypeCode->setFixedWidth(m_pTypeCode->fontMetrics().horizontalAdvance(QString(28, QChar('W'))));
    typeCode->addWidget(m_pTypeCode);
    typeCode->addWidget(m_pTypeCodeButton);
    typeCode->addStretch(1);
    auto* note = new QHBoxLayout;
    note->addWidget(m_pNoteIcon);
    note->addWidget(m_pNote, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(new QLabel("Device Configuration:", this));
    left->addWidget(m_pList, 1);
    left->addLayout(typeCode);
    left->addLayout(note);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_pApply);
    buttons->addWidget(m_pEditButton);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelp);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(720, 520);
    m_pEditButton->setDefault(false);
    // Push buttons in a QDialog are auto-default from the start, so Enter could otherwise press
    // Apply while the focus is on another widget.
    m_pApply->setAutoDefault(false);

    // Two filters are needed because a scroll area receives mouse events in its viewport but key
    // events in the view itself.
    m_pList->viewport()->installEventFilter(this);
    m_pList->installEventFilter(this);
    connect(m_pApply, &QPushButton::clicked, this, &CDlgEditDeviceConfiguration::OnApply);
    connect(m_pEditButton, &QPushButton::clicked, this, &CDlgEditDeviceConfiguration::OnEditEntry);
    connect(m_pCancel, &QPushButton::clicked, this, &CDlgEditDeviceConfiguration::reject);
    connect(m_pTypeCodeButton, &QPushButton::clicked, this, &CDlgEditDeviceConfiguration::OnDirectTypeCode);
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });
    // Connected after the fill, so the first selection does not trigger it and UpdateButtons is
    // called by hand below. The connection belongs to the present selection model; a later
    // setModel on the list would create a new one and the buttons would no longer follow.
    if (m_pList->selectionModel() != nullptr)
        connect(m_pList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { UpdateButtons(); });
    UpdateTypeCode();
    UpdateButtons();
    QApplication::restoreOverrideCursor();
}

// Deletes the list by hand because Qt would delete it with the other children in the base class
// destructor, when m_pNodeData is already gone. The filters come off first, since eventFilter
// reads m_pList and deleting a widget can still send events.
CDlgEditDeviceConfiguration::~CDlgEditDeviceConfiguration()
{
    // The list goes before the node data it points to.
    m_pList->viewport()->removeEventFilter(this);
    m_pList->removeEventFilter(this);
    delete m_pList;
}

// Reads the code from the model instead of computing it here, and lets the edit logic judge that
// same text for the Apply button. Every way of editing has to end with this call, or the shown
// code and the button go stale. Without a model the code is empty.
void CDlgEditDeviceConfiguration::UpdateTypeCode()
{
    const CDataModelToHMI* model = m_App.GetModel();
    const std::string typeCode = model != nullptr ? model->GetTypeCode() : std::string();
    m_pTypeCode->setText(ToQString(typeCode));
    m_pApply->setEnabled(m_pEdit->IsApplyEnabled(typeCode));
}

// Editing a value needs a selected row, while direct input of the type code needs just a filled
// list. Data that are not editable disable both buttons.
void CDlgEditDeviceConfiguration::UpdateButtons()
{
    const bool editable = m_pEdit->IsEditable();
    m_pEditButton->setEnabled(editable && m_pList->GetSelectedRow() >= 0);
    m_pTypeCodeButton->setEnabled(editable && m_pList->GetList().GetRowCount() > 0);
}

// The type code is refreshed whether or not the value changed, as the list's edit call is not
// asked for a result. The focus returns to the list so that the keyboard goes on working there
// after a click on the button.
void CDlgEditDeviceConfiguration::OnEditEntry()
{
    if (!m_pEdit->IsEditable())
        return;
    m_pList->GetList().EditSelectedValue();
    UpdateTypeCode();
    m_pList->setFocus();
}

// The type code dialog works on the model and knows nothing of the list. After it is accepted, the
// parameters are marked modified and the rows refreshed here, before the resulting code is read
// back.
void CDlgEditDeviceConfiguration::OnDirectTypeCode()
{
    CDataModelToHMI* model = m_App.GetModel();
    if (model == nullptr || !m_pEdit->IsEditable())
        return;
    CDlgEditTypeCode dialog(*model, m_App.GetParameterfileUtilities().GetModelFamily(), this);
    if (dialog.exec() == QDialog::Accepted)
    {
        m_App.SetParametersModified();
        m_pList->GetList().RefreshList(false);
        UpdateTypeCode();
    }
    m_pList->setFocus();
}

// Returning true consumes the event, so neither the list's own handling nor the dialog's default
// button sees it. With data that are not editable, a double click or Enter therefore does nothing.
// Otherwise the value column is activated, whichever column was clicked. Key_Return is the main
// key, Key_Enter the one on the keypad.
bool CDlgEditDeviceConfiguration::eventFilter(QObject* watched, QEvent* event)
{
    // The list's own activation (double click, Enter) edits only while the data are editable, and
    // the type code follows the edit.
    const bool activation =
        (watched == m_pList->viewport() && event->type() == QEvent::MouseButtonDblClick) ||
        (watched == m_pList && event->type() == QEvent::KeyPress &&
         (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter));
    if (!activation)
        return QDialog::eventFilter(watched, event);
    if (m_pEdit->IsEditable())
    {
        m_pList->GetList().OnItemActivate(m_pList->GetList().GetValueColumn());
        UpdateTypeCode();
    }
    return true;
}

// Any result other than ok leaves the dialog open with the edits in place.
void CDlgEditDeviceConfiguration::OnApply()
{
    const CRecordedValuesEdit::Result result = m_pEdit->Apply();
    if (result == CRecordedValuesEdit::Result::ok)
        accept();
}

// Escape and the window's close button also end in QDialog's virtual reject, so overriding it
// makes them run the same Cancel step as the button. That step comes before the base call, while
// the list and the recorded values still exist.
void CDlgEditDeviceConfiguration::reject()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pEdit->Cancel();
    QApplication::restoreOverrideCursor();
    QDialog::reject();
}
