#pragma once

// The file kinds' dialog filters are written as pairs of a description and its patterns,
// "Description (*.ext)|*.ext;*.ex2|...||"; the Qt file dialog takes one text per pair with the
// patterns, blank-separated, in parentheses.

#include <QtCore/QStringList>

class CFileDialogFilter
{
public:
    static QStringList ToQtFilters(const QString& filter);
};
