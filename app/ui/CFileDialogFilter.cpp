/*
 * Converts a '|'-separated filter string into Qt's list of name filters.
 */
#include "app/ui/CFileDialogFilter.h"

QStringList CFileDialogFilter::ToQtFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split('|');
    // Traced for "A (*.a)|*.a;*.*||": the split gives four parts, the first pair becomes "A (*.a
    // *)", and the second pair is empty and ends the loop. A last part without a partner is
    // ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    {
        QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed();
        if (description.isEmpty() && patterns.isEmpty())
            break;
        // The description may already name its patterns; the patterns field decides.
        if (description.endsWith(')'))
        {
            const qsizetype open = description.lastIndexOf('(');
            if (open > 0)
                description = description.left(open).trimmed();
        }
        QStringList list;
        for (const QString& pattern : patterns.split(';', Qt::SkipEmptyParts))
            list << (pattern.trimmed() == "*.*" ? QString("*") : pattern.trimmed());
        // A description without patterns matches all files.
        if (list.isEmpty())
            list << "*";
        result << description + " (" + list.join(' ') + ")";
    }
    return result;
}
