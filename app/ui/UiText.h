#pragma once

// Shared with the viewer's windows, it lives in ui_common.
#include "ui_common/UiText.h"
