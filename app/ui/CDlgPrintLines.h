#pragma once

// The print and export window of the print layer: it shows the pages as they will be printed and
// sends them to a printer, writes them as a PDF file, or exports the lines as a text file under
// the name the caller proposes. A picture page (a chart) is shown, printed and written as PDF the
// same way, on a landscape page; it has no text to export.

#include "app/ui/CPrintLayout.h"
#include "datamodel/dt_print_data.h"

#include <QtWidgets/QDialog>

#include <string>
#include <vector>

class QScrollArea;
class QPushButton;

class CDlgPrintLines : public QDialog
{
public:
    CDlgPrintLines(const std::string& programName, std::vector<dt_print_data> lines,
                   const std::string& exportFileName, QWidget* parent = nullptr);
    CDlgPrintLines(const std::string& programName, CPrintLayout::dt_picture_page picture,
                   QWidget* parent = nullptr);

    QPushButton* GetPrintButton() const { return m_pPrint; }
    QPushButton* GetPdfButton() const { return m_pPdf; }
    QPushButton* GetExportButton() const { return m_pExport; }
    int GetPreviewPageCount() const { return m_nPreviewPages; }

    // Writes the PDF file or the export; false (and the user told why) when it cannot be written.
    bool WritePdf(const QString& path);
    bool WriteExport(const QString& path);

private:
    void BuildWindow();
    bool IsPicture() const { return static_cast<bool>(m_Picture.paint); }
    QString DocumentTitle() const;
    // The pages on the device; their number, 0 when it cannot be painted on.
    int PaintOn(QPagedPaintDevice& device) const;
    void OnPrint();
    void OnPdf();
    void OnExport();
    QString AskForFile(const std::string& title, const std::string& filter, const std::string& extension,
                       const QString& proposed);

    QString m_ProgramName;
    std::vector<dt_print_data> m_Lines;
    CPrintLayout::dt_picture_page m_Picture;
    QString m_ExportFileName;
    QScrollArea* m_pPreview;
    int m_nPreviewPages = 0;
    QPushButton* m_pPrint;
    QPushButton* m_pPdf;
    QPushButton* m_pExport;
    QPushButton* m_pClose;
};
