// The palette and the shapes that the images of tools/draw_ui_images share, each drawn into the box
// it is given so that one shape serves a 10-pixel mark, a 16-pixel icon and a larger picture.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <functional>

// The palette: the frame's accent navy, a relay grey, signal green, alarm red, amber.
inline const QColor NAVY(13, 61, 117);
inline const QColor NAVY_LIGHT(74, 128, 190);
inline const QColor GREY(120, 126, 134);
inline const QColor GREY_LIGHT(214, 218, 224);
inline const QColor GREEN(22, 150, 72);
inline const QColor RED(200, 40, 40);
inline const QColor AMBER(232, 150, 10);
inline const QColor PAPER(252, 252, 250);

// Where Save writes, and how many images it has written there.
void SetImageFolder(const QString& folder);
int ImagesWritten();

// Draws one image of the given size on a transparent ground and writes it as <name>.png.
void Save(const QString& name, int width, int height, const std::function<void(QPainter&)>& draw);
QPen Pen(const QColor& colour, double width);

// A relay front: a housing with a small display and a row of LEDs.
void Relay(QPainter& p, const QRectF& r, const QColor& led);
// A sheet with a folded corner.
void Document(QPainter& p, const QRectF& r, const QColor& line);
void Folder(QPainter& p, const QRectF& r, const QColor& colour);
// Two arrows around a circle, the picture of a refresh; phase turns them.
void RefreshArrows(QPainter& p, const QRectF& r, const QColor& colour, double phase);
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, double width);
void Padlock(QPainter& p, const QRectF& r, const QColor& colour, bool open);
// Two halves of a cable connector; apart when there is no connection.
void Plug(QPainter& p, const QRectF& r, const QColor& colour, bool connected);
void Cross(QPainter& p, const QRectF& r, const QColor& colour);
// A laptop: a screen with a lit panel over a flat keyboard.
void Laptop(QPainter& p, const QRectF& r);
// A key lying flat: a ring bow, a shaft and two bits.
void Key(QPainter& p, const QRectF& r, const QColor& colour);
// A letter in white on a filled disc.
void Badge(QPainter& p, const QRectF& r, const QColor& colour, const QFont& font, const QString& letter);
// The outline of a shield, pointed at the bottom.
QPainterPath ShieldPath(const QRectF& r);
// A lightning bolt from the top right to the bottom left.
QPolygonF BoltPolygon(const QRectF& r);
// A wrench turned up to the right, its length about 33 times scale.
void Wrench(QPainter& p, QPointF centre, double scale, const QColor& colour);
// An AND gate with two inputs and an output.
void AndGate(QPainter& p, const QRectF& r, const QColor& colour, double width);
// A circuit breaker in a vertical line: a square and an open blade on a pivot.
void Breaker(QPainter& p, const QRectF& r, const QColor& colour, double width, double pivotRadius);
