#pragma once

// The viewer's canvas on a QPainter: the curve view, the ruler, a printer page, a PDF file or an
// image for the clipboard. Fonts of the viewer's kind (dt_log_font) become QFonts of their pixel
// height on the painter's device; the face of the Windows dialog font becomes DejaVu Sans, which
// the program finds everywhere with the same metrics.

#include "viewer/CCanvas.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPainter>

#include <optional>
#include <vector>

class QPaintDevice;

QColor ToQColor(COLORREF colour);
COLORREF ToColorRef(const QColor& colour);
QFont ToQFont(const dt_log_font& font);
// The font as the viewer keeps it: its pixel height (points at 96 dots per inch) as the negative
// character height.
dt_log_font FromQFont(const QFont& font);

class CQtCanvas : public CCanvas
{
public:
    // page: the printable size in device units, for a page of a print job.
    CQtCanvas(QPainter& painter, std::optional<dt_size> page = std::nullopt);

    // The part to be repainted, in the painter's logical coordinates.
    void SetClip(const QRect& clip) { m_Clip = clip; }

    void Save() override;
    void Restore() override;
    void SetPen(const dt_pen& pen) override;
    void SetFont(const dt_log_font* font) override;
    void SetTextColour(COLORREF colour) override;
    void SetTransparentBackground() override;
    void SetOpaqueBackground(COLORREF colour) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void FillRectangle(const dt_rect& rectangle, COLORREF colour) override;
    void Ellipse(const dt_rect& bounds, COLORREF fill) override;
    void DrawText(int x, int y, const std::string& text) override;
    dt_size GetTextExtent(const std::string& text) override;
    void Polyline(const dt_point* points, std::size_t count) override;
    COLORREF GetSystemColour(SystemColour which) override;
    dt_size GetPageSize() const override;
    dt_size GetDotsPerInch() const override;
    bool IntersectsClip(const dt_rect& rectangle) const override;

private:
    struct dt_state
    {
        QPen pen;
        QFont font;
        QColor text;
        std::optional<QColor> background;
    };

    QPainter& m_Painter;
    std::optional<dt_size> m_Page;
    std::optional<QRect> m_Clip;
    dt_state m_State;
    std::vector<dt_state> m_Saved;
    QPoint m_Position;
};
