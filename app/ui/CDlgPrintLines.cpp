/*
 * Previews a document and hands it to a printer, a PDF file or a text file. Each constructor
 * stores either lines or a picture, and BuildWindow then renders the preview and connects the
 * buttons. IsPicture, which tests for a paint function, picks the page orientation, title and
 * painting routine from then on. Printing and PDF output both go through PaintOn, where a result
 * of 0 pages counts as failure.
 */
#include "app/ui/CDlgPrintLines.h"

#include "app/ui/CFileDialogFilter.h"
#include "app/ui/CPrintLayout.h"
#include "app/ui/UiText.h"
#include "platform/MessageBox.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace
{

// A4 with margins of 15 mm, for the printer and the PDF file alike: upright for lines, landscape
// for a picture.
QPageLayout PageLayout(bool landscape)
{
    return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

// The preview's resolution: a page about as large as on paper.
constexpr int PREVIEW_DPI = 72;
// Pictures of many pages would take much memory; printing and the files always take them all.
constexpr int PREVIEW_PAGES = 10;

// The PDF file's proposed name after a title: the characters a file name cannot hold become "_".
QString FileNameOf(QString title)
{
    // The title is a copy, so it can be changed in place: "Load: A/B" becomes "Load_ A_B".
    for (QChar& c : title)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
            c == '|' || c.category() == QChar::Other_Control)
            c = '_';
    // A title that is empty or only spaces would leave a name with nothing before the extension,
    // hence the fixed word.
    return title.trimmed().isEmpty() ? QStringLiteral("Chart") : title.trimmed();
}

} // namespace

CDlgPrintLines::CDlgPrintLines(const std::string& programName, std::vector<dt_print_data> lines,
                               const std::string& exportFileName, QWidget* parent)
    : QDialog(parent), m_ProgramName(ToQString(programName)), m_Lines(std::move(lines)),
      m_ExportFileName(ToQString(exportFileName)), m_pPreview(new QScrollArea(this)),
      m_pPrint(new QPushButton("Print...", this)), m_pPdf(new QPushButton("PDF...", this)),
      m_pExport(new QPushButton("Export...", this)), m_pClose(new QPushButton("Close", this))
{
    BuildWindow();
}

// The picture needs its paint function set; without one IsPicture is false and the dialog behaves
// as if it held an empty list of lines. The file name is taken from m_Picture because the argument
// has already been moved from, which relies on m_Picture being declared before m_ExportFileName.
CDlgPrintLines::CDlgPrintLines(const std::string& programName, CPrintLayout::dt_picture_page picture,
                               QWidget* parent)
    : QDialog(parent), m_ProgramName(ToQString(programName)), m_Picture(std::move(picture)),
      m_ExportFileName(FileNameOf(m_Picture.title) + ".pdf"), m_pPreview(new QScrollArea(this)),
      m_pPrint(new QPushButton("Print...", this)), m_pPdf(new QPushButton("PDF...", this)),
      m_pExport(new QPushButton("Export...", this)), m_pClose(new QPushButton("Close", this))
{
    BuildWindow();
}

void CDlgPrintLines::BuildWindow()
{
    setObjectName("PrintLinesDialog");
    setWindowTitle(m_ProgramName + " - Print");
    // The pages one under the other, on grey as on a desk.
    auto* pages = new QWidget;
    auto* pageColumn = new QVBoxLayout(pages);
    pageColumn->setSpacing(12);
    // A picture leaves this at 1; for lines RenderPages receives it to report the full page count,
    // which may exceed the number of images returned.
    int total = 1;
    const std::vector<QImage> images =
        IsPicture() ? std::vector<QImage>{CPrintLayout::RenderPicturePage(m_Picture, m_ProgramName,
                                                                          PageLayout(true), PREVIEW_DPI)}
                    : CPrintLayout::RenderPages(m_Lines, m_ProgramName, PageLayout(false), PREVIEW_DPI,
                                                PREVIEW_PAGES, total);
    for (const QImage& page : images)
    {
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap::fromImage(page));
        picture->setFrameShape(QFrame::Box);
        pageColumn->addWidget(picture, 0, Qt::AlignHCenter);
        ++m_nPreviewPages;
    }
    // A document of 23 pages gives 10 images, so the note reads "first 10 of 23 pages". A picture
    // never gets the note.
    if (total > m_nPreviewPages)
        pageColumn->addWidget(
            new QLabel(
                QString("The preview shows the first %1 of %2 pages.").arg(m_nPreviewPages).arg(total)),
            0, Qt::AlignHCenter);
    // The scroll area takes ownership of the widget and sizes it from its layout, so the pages are
    // added before this call.
    m_pPreview->setWidget(pages);
    m_pPreview->setBackgroundRole(QPalette::Dark);
    // An upright A4 page at PREVIEW_DPI is about 595 pixels wide (210 / 25.4 * 72), which fits
    // this width.
    m_pPreview->setMinimumSize(660, 480);
    // A picture is no text to export.
    m_pExport->setVisible(!IsPicture());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pPrint);
    buttons->addWidget(m_pPdf);
    buttons->addWidget(m_pExport);
    buttons->addStretch(1);
    buttons->addWidget(m_pClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPreview, 1);
    layout->addLayout(buttons);

    m_pClose->setDefault(true);
    connect(m_pPrint, &QPushButton::clicked, this, &CDlgPrintLines::OnPrint);
    connect(m_pPdf, &QPushButton::clicked, this, &CDlgPrintLines::OnPdf);
    connect(m_pExport, &QPushButton::clicked, this, &CDlgPrintLines::OnExport);
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    if (IsPicture())
        resize(900, 680);
    else
        resize(700, 720);
}

// Names the print job and the PDF document. Lines take the title of the first one, and the program
// name stands in when there are none, since front() must not be called on an empty vector.
QString CDlgPrintLines::DocumentTitle() const
{
    if (IsPicture())
        return m_Picture.title;
    return m_Lines.empty() ? m_ProgramName : ToQString(m_Lines.front().title);
}

int CDlgPrintLines::PaintOn(QPagedPaintDevice& device) const
{
    return IsPicture() ? CPrintLayout::PaintPicture(device, m_Picture, m_ProgramName)
                       : CPrintLayout::Paint(device, m_Lines, m_ProgramName);
}

void CDlgPrintLines::OnPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    // The layout is set before the print dialog opens, so the dialog starts from it and the user
    // can still change it there.
    printer.setPageLayout(PageLayout(IsPicture()));
    printer.setDocName(DocumentTitle());
    QPrintDialog dialog(&printer, this);
    // A picture is one page.
    if (IsPicture())
        dialog.setMinMax(1, 1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reached only after the user accepts; cancelling the print dialog is not an error and shows
    // no message.
    if (PaintOn(printer) == 0)
        ShowMessage("The printer could not be started.", MessageButtons::ok, MessageIcon::warning);
}

// Returns an empty string when the user cancels, which the callers take as "do nothing". The
// overwrite question is asked in the dialog, so WritePdf and WriteExport replace an existing file
// without asking again.
QString CDlgPrintLines::AskForFile(const std::string& title, const std::string& filter,
                                   const std::string& extension, const QString& proposed)
{
    dt_file_dialog dialog;
    dialog.title = title;
    dialog.filter = filter;
    dialog.defaultExtension = extension;
    dialog.initialPath = ToUtf8(proposed);
    dialog.overwritePrompt = true;
    std::string path;
    int filterIndex = 1;
    return CFileDialogFilter::RunSaveDialog(this, dialog, path, filterIndex) ? ToQString(path) : QString();
}

void CDlgPrintLines::OnPdf()
{
    // The proposed name swaps the last extension: "Settings.txt" is offered as "Settings.pdf", and
    // "Chart 1.5.pdf" stays as it is because only the part after the last dot is cut off.
    const QString path = AskForFile("Save as PDF", "PDF Files (*.pdf)|*.pdf||", "pdf",
                                    QFileInfo(m_ExportFileName).completeBaseName() + ".pdf");
    if (!path.isEmpty())
        WritePdf(path);
}

void CDlgPrintLines::OnExport()
{
    const QString path =
        AskForFile("Export", "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", "txt", m_ExportFileName);
    if (!path.isEmpty())
        WriteExport(path);
}

bool CDlgPrintLines::WritePdf(const QString& path)
{
    // The file takes its place only once it is complete.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written)
    {
        // The writer lives in this inner block so that it is finished with the file before commit
        // is called below.
        QPdfWriter writer(&file);
        writer.setPageLayout(PageLayout(IsPicture()));
        // Resolution and page layout have to be set before painting starts, because PaintOn works
        // with the device as it finds it.
        writer.setResolution(300);
        writer.setTitle(DocumentTitle());
        writer.setCreator(m_ProgramName);
        written = PaintOn(writer) > 0;
    }
    // After a failed open or paint commit is skipped, and QSaveFile then discards its temporary
    // data, leaving a file already at that path unchanged.
    written = written && file.commit();
    if (!written)
        ShowMessage("The PDF file \"" + ToUtf8(QDir::toNativeSeparators(path)) + "\" could not be written.",
                    MessageButtons::ok, MessageIcon::warning);
    return written;
}

bool CDlgPrintLines::WriteExport(const QString& path)
{
    QSaveFile file(path);
    const std::string text = CPrintLayout::ExportText(m_Lines);
    // The steps run in this order and stop at the first failure. A short write counts as one, so a
    // truncated text never replaces an existing file. An empty text passes, as 0 bytes written
    // equals its size, and gives an empty file.
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
        file.commit();
    if (!written)
        ShowMessage("The file \"" + ToUtf8(QDir::toNativeSeparators(path)) + "\" could not be written.",
                    MessageButtons::ok, MessageIcon::warning);
    return written;
}
