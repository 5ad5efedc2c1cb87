#pragma once

// The file kinds' dialog filters are written as pairs of a description and its patterns,
// "Description (*.ext)|*.ext;*.ex2|...||"; the Qt file dialog takes one text per pair with the
// patterns, blank-separated, in parentheses. The windows' save dialogs are run here from such a
// description.

#include "parameterfiles/CFileUtilities.h"

#include <QtCore/QStringList>

#include <string>

class QWidget;

class CFileDialogFilter
{
public:
    static QStringList ToQtFilters(const QString& filter);
    // The save dialog the description asks for; false when the user cancelled. The chosen file
    // goes to path, the 1-based index of the chosen filter to filterIndex.
    static bool RunSaveDialog(QWidget* parent, const dt_file_dialog& dialog, std::string& path,
                              int& filterIndex);
};
