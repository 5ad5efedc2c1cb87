#include "viewer/CCanvas.h"

int ToCanvasCoordinate(double value)
{
    // Far beyond the 32000 pixels of the largest zoom, and small enough for the fixed-point
    // arithmetic of a painter.
    constexpr double LIMIT = 1'000'000.0;
    if (!(value > -LIMIT))
        return static_cast<int>(-LIMIT);
    if (!(value < LIMIT))
        return static_cast<int>(LIMIT);
    return static_cast<int>(value);
}

void CCanvas::Polyline(const dt_point* points, std::size_t count)
{
    if (points == nullptr || count == 0)
        return;
    MoveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < count; ++i)
        LineTo(points[i].x, points[i].y);
}
