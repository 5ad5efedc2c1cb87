#pragma once

// The document area of the main frame: the document windows as tabs at the top, and while the
// area shows its background, a light grey with the product logo. The logo's place is worked out at
// the first paint and kept, so later resizing does not move it.

#include "app/ui/CBitmapTransparent.h"

#include <QtCore/QPoint>
#include <QtWidgets/QMdiArea>

#include <optional>

class CMdiClientArea : public QMdiArea
{
public:
    // loader: where the logo comes from (the OEM library's when there is one).
    CMdiClientArea(std::uint32_t logoId, std::function<QPixmap(std::uint32_t)> loader,
                   QWidget* parent = nullptr);

    // Colours every document tab (and none when off).
    void SetTabColour(bool yellow);
    std::optional<QPoint> GetLogoPosition() const { return m_LogoPosition; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowCloseButtonOnActiveTab();

    CBitmapTransparent m_Logo;
    std::optional<QPoint> m_LogoPosition;
};
