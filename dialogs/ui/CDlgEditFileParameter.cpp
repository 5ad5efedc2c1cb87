/*
 * Lets the user replace a single-line diagram and shows what the chosen file contains: its
 * switchgears, a preview and any errors. CEditFileParameterLogic loads and decodes the file, and
 * ShowDecode copies its state into the widgets after the constructor's Open and after each
 * SelectFile. A newly loaded file may also bring up a window with the switchgear differences. The
 * caller's value list is not touched until OnApply hands it to the logic.
 */
#include "dialogs/ui/CDlgEditFileParameter.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "dialogs/ui/CDlgSwitchgearDifferences.h"
#include "parameterfiles/CFileUtilities.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace
{

// The one-bit copy of the preview as an image.
QPixmap MonochromePicture(const CBitmapFile& bitmap)
{
    const std::vector<std::uint8_t> bits = bitmap.ToMonochrome();
    QImage image(bitmap.GetWidth(), bitmap.GetHeight(), QImage::Format_Mono);
    image.setColorCount(2);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    const std::size_t stride = bitmap.GetMonochromeStride();
    // Copied line by line because QImage pads each line to a multiple of 4 bytes: 100 pixels need
    // 13 bytes but occupy 16. The source stride must not exceed the image's bytesPerLine, or the
    // copy would run into the next line and past the end after the last one.
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        std::copy_n(bits.data() + static_cast<std::size_t>(y) * stride, stride, image.scanLine(y));
    return QPixmap::fromImage(image);
}

} // namespace

// Keeps references to host and list through the logic and m_List, so list has to outlive the
// dialog. app may be null: Help and the file dialog then do nothing, while SelectFile still works
// with a given path.
CDlgEditFileParameter::CDlgEditFileParameter(COmnivelApp* app, CSingleLineHost& host, CEditedValueList& list,
                                             bool editable, int fileKind, QWidget* parent)
    : QDialog(parent), m_pApp(app), m_List(list),
      m_pLogic(std::make_unique<CEditFileParameterLogic>(host, editable)), m_nFileKind(fileKind),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pName(new QLineEdit(this)),
      m_pFile(new QPushButton("Single-line Diagram...", this)), m_pSwitchgears(new CDefaultListCtrl(this)),
      m_pRows(new QStandardItemModel(0, 3, this)), m_pPreview(new QPushButton(this)), m_pErrorLabel(nullptr),
      m_pErrors(new QPlainTextEdit(this)), m_pErrorIcon(new QLabel(this)), m_pErrorLine(new QLabel(this)),
      m_pApply(new QPushButton("Apply", this)), m_pCancel(new QPushButton("Cancel", this)),
      m_pHelp(new QPushButton("Help", this))
{
    setObjectName("EditFileParameterDialog");
    setWindowTitle("Single-line Diagram");
    setWindowIcon(CUiResources::Icon(217));
    m_pName->setObjectName("SingleLineName");
    m_pFile->setObjectName("FileButton");
    m_pSwitchgears->setObjectName("SwitchgearList");
    m_pPreview->setObjectName("PreviewButton");
    m_pErrors->setObjectName("ErrorField");
    m_pErrorLine->setObjectName("ErrorLine");
    m_pApply->setObjectName("ApplyButton");
    m_pCancel->setObjectName("CancelButton");
    m_pName->setReadOnly(true);
    m_pErrors->setReadOnly(true);
    m_pToolTip->AddToolWithDescription(m_pFile, ToQString(LoadString(IDS_TIP_SELECT_SINGLE_LINE)), true, 297);
    m_pToolTip->AddDialogButtons(m_pApply, IDS_TOOLTIP_APPLY_AND_CLOSE, m_pCancel, m_pHelp);

    // The order number, name, type has to match the items that ShowDecode appends, and the count
    // of three the columns given to m_pRows.
    const std::uint32_t headings[] = {IDS_COLUMN_SWITCHGEAR, IDS_COLUMN_NAME, IDS_COLUMN_TYPE};
    for (int column = 0; column < 3; ++column)
        m_pRows->setHorizontalHeaderItem(column, new QStandardItem(ToQString(LoadString(headings[column]))));
    m_pSwitchgears->setModel(m_pRows);
    m_pSwitchgears->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pSwitchgears->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pSwitchgears->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pSwitchgears->verticalHeader()->hide();
    m_pSwitchgears->horizontalHeader()->setStretchLastSection(true);
    m_pSwitchgears->setColumnWidth(0, 50);
    m_pSwitchgears->setColumnWidth(1, 190);
    m_pSwitchgears->setFixedHeight(130);
    m_pPreview->setFixedSize(220, 140);
    m_pPreview->setIconSize(QSize(200, 120));
    m_pErrorIcon->setPixmap(CUiResources::Icon(IDI_READ_ONLY).pixmap(16, 16));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Single-line Name:", this), 0, 0);
    grid->addWidget(m_pName, 1, 0);
    grid->addWidget(m_pFile, 1, 1);
    grid->addWidget(new QLabel("Switchgear Properties:", this), 2, 0);
    grid->addWidget(new QLabel("Preview:", this), 2, 1);
    grid->addWidget(m_pSwitchgears, 3, 0);
    grid->addWidget(m_pPreview, 3, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    // ShowDecode switches this label on and off, so it has to be created before the first call at
    // the end of the constructor.
    m_pErrorLabel = new QLabel("Single-line Error Messages:", this);
    auto* errorLine = new QHBoxLayout;
    errorLine->addWidget(m_pErrorIcon);
    errorLine->addWidget(m_pErrorLine, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pApply);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelp);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_pErrorLabel);
    layout->addWidget(m_pErrors, 1);
    layout->addLayout(errorLine);
    layout->addLayout(buttons);
    resize(640, 520);
    // Enter means Cancel here: replacing a single-line is never the default.
    m_pApply->setAutoDefault(false);
    m_pCancel->setDefault(true);

    connect(m_pFile, &QPushButton::clicked, this, &CDlgEditFileParameter::OnSelectFile);
    connect(m_pApply, &QPushButton::clicked, this, &CDlgEditFileParameter::OnApply);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Help opens for the single-line file kind; with another kind or without the application the
    // click has no effect.
    connect(m_pHelp, &QPushButton::clicked, this,
            [this]
            {
                if (m_pApp != nullptr && m_nFileKind == CEditFileParameterLogic::FILE_KIND_SINGLE_LINE)
                    CProgramHelp::Show(*m_pApp);
            });

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Has to run before ShowDecode, which takes everything it displays from the logic.
    m_pLogic->Open();
    QApplication::restoreOverrideCursor();
    m_pName->setText(ToQString(m_pLogic->GetShownName()));
    ShowDecode();
    // Blocks just the choice of a file; for Apply the logic received the same flag and answers
    // through IsApplyEnabled.
    m_pFile->setEnabled(editable);
}

CDlgEditFileParameter::~CDlgEditFileParameter() = default;

// Rebuilds the whole display from the logic and keeps nothing from the previous file, so it can be
// called after any change of the logic's state.
void CDlgEditFileParameter::ShowDecode()
{
    // Removing the rows keeps the column headings, which clear() would drop as well.
    m_pRows->removeRows(0, m_pRows->rowCount());
    for (const dt_switchgear_row& row : m_pLogic->GetSwitchgearRows())
        m_pRows->appendRow({new QStandardItem(ToQString(row.number)), new QStandardItem(ToQString(row.name)),
                            new QStandardItem(ToQString(row.type))});
    const dt_slvp_preview& preview = m_pLogic->GetPreview();
    if (preview.valid)
    {
        m_pPreview->setText(QString());
        m_pPreview->setIcon(QIcon(MonochromePicture(preview.bitmap)));
    }
    else
    {
        // Icon and text replace each other on the button, so each branch empties the one it does
        // not use; otherwise an old preview would remain beside the message.
        m_pPreview->setIcon(QIcon());
        m_pPreview->setText(ToQString(LoadString(IDS_NO_PREVIEW)));
    }
    m_pErrors->setPlainText(ToQString(m_pLogic->GetErrorText()));
    // Without error signs the label is greyed and stays in its place, while the icon and the line
    // beside it are hidden. The error field itself is filled in both cases.
    const bool signs = m_pLogic->ShowsErrorSigns();
    m_pErrorLabel->setEnabled(signs);
    m_pErrorIcon->setVisible(signs);
    m_pErrorLine->setVisible(signs);
    m_pErrorLine->setText(signs ? ToQString(m_pLogic->GetErrorLine()) : QString());
    m_pApply->setEnabled(m_pLogic->IsApplyEnabled());
    m_pName->setText(ToQString(m_pLogic->GetShownName()));
}

// A cancelled file dialog and an empty path both leave the diagram shown so far unchanged.
void CDlgEditFileParameter::OnSelectFile()
{
    if (m_pApp == nullptr || m_pApp->GetWindows() == nullptr)
        return;
    const CFileUtilities files(*m_pApp);
    const dt_file_dialog dialog = files.GetOpenFileDialog("", CEditFileParameterLogic::FILE_KIND_SINGLE_LINE);
    std::string path;
    if (!m_pApp->GetWindows()->ShowOpenFileDialog(dialog, path) || path.empty())
        return;
    SelectFile(path);
}

// The cursor is restored and the display updated before the differences open, because that window
// is modal and would otherwise run under the wait cursor over the old contents. IsLoaded is tested
// first, so no comparison is asked for after a failed load. The result of exec is ignored: closing
// the window does not take back the chosen file.
void CDlgEditFileParameter::SelectFile(const std::filesystem::path& path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pLogic->ChooseFile(path);
    QApplication::restoreOverrideCursor();
    ShowDecode();
    bool typeChanged = false;
    if (m_pLogic->IsLoaded() && m_pLogic->NeedsDifferences(typeChanged))
    {
        CDlgSwitchgearDifferences differences(m_pLogic->GetDifferenceRows(), this);
        differences.exec();
    }
}

// The dialog closes either way. When the logic refuses, the caller gets the same Rejected result
// as after Cancel.
void CDlgEditFileParameter::OnApply()
{
    if (m_pLogic->Apply(m_List))
        accept();
    else
        reject();
}
