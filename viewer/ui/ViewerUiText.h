#pragma once

// The viewer's texts for its windows: a string-table text as a QString.

#include "platform/Resources.h"
#include "ui_common/UiText.h"

#include <QtCore/QString>

#include <cstdint>

inline QString Text(std::uint32_t id)
{
    return ToQString(LoadString(id));
}
