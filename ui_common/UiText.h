#pragma once

// Text crosses into the widgets here: the program keeps UTF-8 in std::string, the widgets take
// QString.

#include <QtCore/QString>

#include <string>

inline QString ToQString(const std::string& text)
{
    return QString::fromStdString(text);
}

inline std::string ToUtf8(const QString& text)
{
    return text.toStdString();
}
