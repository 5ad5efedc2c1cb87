// The palette and the shapes that the images of tools/draw_ui_images share, each drawn into the box
// it is given so that one shape serves a 10-pixel mark, a 16-pixel icon and a larger picture.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <functional>
#include <initializer_list>

// The palette: the frame's accent navy, a relay grey, signal green, alarm red, amber; and the
// yellow of folders.
inline const QColor NAVY(13, 61, 117);
inline const QColor NAVY_LIGHT(74, 128, 190);
inline const QColor GREY(120, 126, 134);
inline const QColor GREY_LIGHT(214, 218, 224);
inline const QColor GREEN(22, 150, 72);
inline const QColor RED(200, 40, 40);
inline const QColor AMBER(232, 150, 10);
inline const QColor PAPER(252, 252, 250);
inline const QColor FOLDER(236, 190, 80);

// Where Save writes, and how many images it has written there.
void SetImageFolder(const QString& folder);
int ImagesWritten();

// Draws one image of the given size on a transparent ground and writes it as <name>.png.
void Save(const QString& name, int width, int height, const std::function<void(QPainter&)>& draw);
QPen Pen(const QColor& colour, double width);

// A relay front: a housing with a small display and a row of LEDs.
void Relay(QPainter& p, const QRectF& r, const QColor& led);
// A sheet with a folded corner.
void Document(QPainter& p, const QRectF& r, const QColor& line, const QColor& fill = PAPER);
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

// ---- The shapes of the value-list images ----

// A folder with its front flap open.
void OpenFolder(QPainter& p, const QRectF& r, const QColor& colour);
// Count lines of text spread over the box, the last one shorter.
void TextLines(QPainter& p, const QRectF& r, int count, const QColor& colour, double width);
// An edit field holding a value; greyed for a value that is not relevant.
void Field(QPainter& p, const QRectF& r, bool greyed);
// A pencil lying up to the right from its tip.
void Pencil(QPainter& p, QPointF tip, double length, double width, const QColor& colour);
// A five-pointed star.
void Star(QPainter& p, QPointF centre, double radius, const QColor& colour);
// The bar and the dot of an exclamation mark from top to bottom.
void ExclamationMark(QPainter& p, QPointF top, QPointF bottom, const QColor& colour, double width);
// The marks of the messages on filled discs: information, an alert, an error, a success.
void InformationDisc(QPainter& p, const QRectF& r);
void AlertDisc(QPainter& p, const QRectF& r, const QColor& colour);
void ErrorDisc(QPainter& p, const QRectF& r);
void SuccessDisc(QPainter& p, const QRectF& r);
// A warning triangle with an exclamation mark.
void WarningTriangle(QPainter& p, const QRectF& r, const QColor& fill, const QColor& mark);
// A cog wheel with a hole in the middle.
void Cog(QPainter& p, QPointF centre, double radius, const QColor& colour);
// A clock face with its two hands.
void Clock(QPainter& p, const QRectF& r);
void Envelope(QPainter& p, const QRectF& r);
void Bell(QPainter& p, const QRectF& r, const QColor& colour);
// A measuring instrument: a round ammeter with its letter, or a square panel meter.
void MeasuringInstrument(QPainter& p, const QRectF& r, bool round);
// The two axes of a chart, the origin at the bottom left.
void Axes(QPainter& p, const QRectF& r, const QColor& colour, double width);
// An inverse-time characteristic on axes: the trip time falls steeply as the current rises.
void Characteristic(QPainter& p, const QRectF& r);
// Bars standing on the bottom of the box, heights as parts of its height.
void Bars(QPainter& p, const QRectF& r, std::initializer_list<double> heights, const QColor& colour);
// A histogram: bars over a baseline.
void Histogram(QPainter& p, const QRectF& r);
void Sigma(QPainter& p, const QRectF& r, const QColor& colour, double width);
// Three sheets one over the other, the front one at the bottom left.
void DocumentStack(QPainter& p, const QRectF& r, const QColor& line);
// A bound log book with ruled lines.
void LogBook(QPainter& p, const QRectF& r, const QColor& cover);
// A monitor on its stand; returns the box of its display.
QRectF Monitor(QPainter& p, const QRectF& r);
// A monitor with a line diagram and its data points, the picture of a SCADA link.
void ScadaScreen(QPainter& p, const QRectF& r);
// A sheet with the angle brackets of XML.
void XmlDocument(QPainter& p, const QRectF& r);
// Three phase vectors in a circle, turning anticlockwise.
void Phasors(QPainter& p, const QRectF& r);
// A recorded wave that grows from its load amplitude to a fault amplitude.
void FaultWave(QPainter& p, const QRectF& r, const QColor& colour, double width);
// The current of a motor start: a high inrush that falls back to the load current.
void StartCurrent(QPainter& p, const QRectF& r, const QColor& colour, double width);
void Flag(QPainter& p, const QRectF& r, const QColor& colour);
// A station above a bus line with two more below it.
void Network(QPainter& p, const QRectF& r);
// A round push button in its bezel, seen from the front.
void PushButton(QPainter& p, const QRectF& r, const QColor& colour);
// A lit LED: a dome on two legs with its glow.
void Led(QPainter& p, const QRectF& r, const QColor& colour);
void Magnifier(QPainter& p, QPointF centre, double radius, const QColor& colour);
// A counter of three digit wheels.
void Counter(QPainter& p, const QRectF& r);
// A printer with a sheet in its output.
void Printer(QPainter& p, const QRectF& r);
// The contact of an output relay with its coil.
void RelayContact(QPainter& p, const QRectF& r, const QColor& colour, double width);
// A plus or a minus on a small disc.
void SignDisc(QPainter& p, const QRectF& r, const QColor& colour, bool plus);
