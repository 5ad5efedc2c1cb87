#pragma once

// What the viewer draws on: the screen, a printer page, a bitmap, or a test's recording canvas.
// One drawing code serves them all; coordinates and text extents are in the canvas's own units, so
// a printer page measures in printer units. Every call comes from the user-interface thread.

#include "viewer/dt_log_font.h"

#include <cstddef>
#include <cstdint>
#include <string>

using COLORREF = std::uint32_t; // 0x00BBGGRR

inline constexpr COLORREF RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
           (static_cast<COLORREF>(blue) << 16);
}

struct dt_rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const dt_rect&) const = default;
};

struct dt_size
{
    int cx = 0;
    int cy = 0;
};

struct dt_point
{
    int x = 0;
    int y = 0;
    bool operator==(const dt_point&) const = default;
};

// A drawing coordinate from a double, truncated toward zero: a position far outside any canvas (a
// value that overflows the band, a huge zoom) stays far outside it without overflowing an int.
int ToCanvasCoordinate(double value);

enum class PenStyle
{
    solid,
    dotted,
    dash_dot,
};

struct dt_pen
{
    PenStyle style = PenStyle::solid;
    int width = 1;
    COLORREF colour = 0;

    bool operator==(const dt_pen&) const = default;
};

// The system colours the drawing asks for, by their Windows numbers.
enum SystemColour : int
{
    COLOR_WINDOW = 5,
    COLOR_GRAYTEXT = 17,
    COLOR_INFOTEXT = 23,
};

class CCanvas
{
public:
    virtual ~CCanvas() = default;

    // Saves the pen, the brush, the font, the text colour and the background; Restore puts back
    // what the matching Save saved.
    virtual void Save() = 0;
    virtual void Restore() = 0;

    virtual void SetPen(const dt_pen& pen) = 0;
    // Null: the canvas's own font.
    virtual void SetFont(const dt_log_font* font) = 0;
    virtual void SetTextColour(COLORREF colour) = 0;
    // Text and dotted lines: transparent, or on an opaque background of the colour.
    virtual void SetTransparentBackground() = 0;
    virtual void SetOpaqueBackground(COLORREF colour) = 0;

    virtual void MoveTo(int x, int y) = 0;
    // A line in the pen from the current position; the position moves to its end.
    virtual void LineTo(int x, int y) = 0;
    // Filled with the colour, without outline.
    virtual void FillRectangle(const dt_rect& rectangle, COLORREF colour) = 0;
    // Outlined with the pen and filled with the colour.
    virtual void Ellipse(const dt_rect& bounds, COLORREF fill) = 0;
    // The text with its top left corner at (x, y).
    virtual void DrawText(int x, int y, const std::string& text) = 0;
    // The extent of the text in the current font.
    virtual dt_size GetTextExtent(const std::string& text) = 0;
    // Lines in the pen through the points; the current position ends at the last one.
    virtual void Polyline(const dt_point* points, std::size_t count);

    virtual COLORREF GetSystemColour(SystemColour which) = 0;

    // The printable area of a page in the canvas's units, (0, 0) for a canvas that is no page.
    virtual dt_size GetPageSize() const { return {}; }
    // Units per inch in both directions: what a millimetre or a point is on this canvas.
    virtual dt_size GetDotsPerInch() const { return {96, 96}; }
    // Whether anything drawn inside the rectangle can show: drawing outside the part to be
    // repainted may be skipped.
    virtual bool IntersectsClip(const dt_rect&) const { return true; }

protected:
    CCanvas() = default;
    CCanvas(const CCanvas&) = default;
    CCanvas& operator=(const CCanvas&) = default;
};
