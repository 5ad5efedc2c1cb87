/*
 * Turns a filter string of '|'-separated pairs into the list QFileDialog takes, and runs the save
 * dialog with it. RunSaveDialog converts the filter first, because both the preselected filter and
 * the one reported back are positions in that list. The caller's path and filterIndex are written
 * only once the user accepts, so a cancel leaves them untouched.
 */
#include "ui_common/CFileDialogFilter.h"

#include "ui_common/UiText.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>

QStringList CFileDialogFilter::ToQtFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split('|');
    // An unpaired last part is ignored. "Text (*.txt)|*.txt||" splits into four parts; the second
    // pair is empty on both sides and ends the list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    {
        QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed();
        if (description.isEmpty() && patterns.isEmpty())
            break;
        // The description may already name its patterns; the patterns field decides.
        if (description.endsWith(')'))
        {
            // A description that begins with its parenthesis stays whole, since cutting there
            // would leave no text.
            const qsizetype open = description.lastIndexOf('(');
            if (open > 0)
                description = description.left(open).trimmed();
        }
        QStringList list;
        // Qt takes *.* literally and would hide names without a dot.
        for (const QString& pattern : patterns.split(';', Qt::SkipEmptyParts))
            list << (pattern.trimmed() == "*.*" ? QString("*") : pattern.trimmed());
        if (list.isEmpty())
            list << "*";
        result << description + " (" + list.join(' ') + ")";
    }
    return result;
}

bool CFileDialogFilter::RunSaveDialog(QWidget* parent, const dt_file_dialog& dialog, std::string& path,
                                      int& filterIndex)
{
    QFileDialog files(parent, ToQString(dialog.title));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setFileMode(QFileDialog::AnyFile);
    files.setOption(QFileDialog::DontConfirmOverwrite, !dialog.overwritePrompt);
    const QStringList filters = ToQtFilters(ToQString(dialog.filter));
    files.setNameFilters(filters);
    if (dialog.filterIndex >= 1 && dialog.filterIndex <= filters.size())
        files.selectNameFilter(filters[dialog.filterIndex - 1]);
    if (!dialog.defaultExtension.empty())
        files.setDefaultSuffix(ToQString(dialog.defaultExtension));
    if (!dialog.initialPath.empty())
    {
        // A bare file name has the path "." and leaves the dialog in its own folder.
        const QFileInfo initial(ToQString(dialog.initialPath));
        if (!initial.path().isEmpty() && initial.path() != ".")
            files.setDirectory(initial.absolutePath());
        files.selectFile(initial.fileName());
    }
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return false;
    path = ToUtf8(files.selectedFiles().first());
    // indexOf gives -1 for no match; that becomes 0 here and is raised to 1 below.
    filterIndex = static_cast<int>(filters.indexOf(files.selectedNameFilter())) + 1;
    if (filterIndex < 1)
        filterIndex = 1;
    return true;
}
