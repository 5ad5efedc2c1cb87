#pragma once

// The size limits of the program's resizable dialogs.

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

// Once shown, the dialog may be widened up to the width of the virtual screen but not made taller
// than it opened.
inline void LimitToOpeningHeight(QWidget& dialog)
{
    const QScreen* screen = dialog.screen() != nullptr ? dialog.screen() : QGuiApplication::primaryScreen();
    dialog.setMaximumSize(screen != nullptr ? screen->virtualGeometry().width() : QWIDGETSIZE_MAX,
                          dialog.height());
}
