/*
 * Builds a button whose menu holds a grid of colour swatches and an entry for the full colour
 * dialog. Both ways of choosing end in SetColour, which stores the colour and restyles the button
 * as a preview. The stored colour changes at once, even if the dialog is cancelled later, so a
 * caller should read GetColour only after the dialog was accepted.
 */
#include "viewer/ui/CDlgChannelColor.h"

#include "viewer/ViewerStringIds.h"
#include "viewer/ui/ViewerUiText.h"

#include <QtGui/QPainter>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidgetAction>

using namespace Viewer;

namespace
{

// The colours of the popup: the channels' automatic colours first, then the usual ones.
const QColor COLOURS[] = {
    QColor(0, 0, 255),   QColor(0, 128, 0),   QColor(255, 0, 0),   QColor(0, 128, 128),
    QColor(128, 128, 0), QColor(128, 0, 128), QColor(0, 0, 0),     QColor(128, 128, 128),
    QColor(128, 0, 0),   QColor(0, 0, 128),   QColor(255, 128, 0), QColor(0, 192, 0),
    QColor(0, 160, 255), QColor(255, 0, 255), QColor(160, 96, 32), QColor(64, 64, 64)};

QIcon Swatch(const QColor& colour)
{
    QPixmap picture(16, 16);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::gray);
    // A rectangle of 15 by 15 drawn with a one-pixel pen covers pixels 0 to 15 and so frames the
    // whole 16-pixel picture.
    painter.drawRect(0, 0, 15, 15);
    return QIcon(picture);
}

} // namespace

CDlgChannelColor::CDlgChannelColor(const QString& text, const QColor& colour, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(Text(IDS_COLOUR_TITLE));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(Text(IDS_COLOUR_BUTTON));
    auto* groupLayout = new QVBoxLayout(group);
    m_Button.setText(text);
    m_Button.setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A click opens the menu straight away; the button has no action of its own.
    m_Button.setPopupMode(QToolButton::InstantPopup);
    m_Button.setMinimumSize(220, 34);
    auto* menu = new QMenu(&m_Button);
    auto* grid = new QWidget(menu);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setSpacing(2);
    int index = 0;
    for (const QColor& choice : COLOURS)
    {
        auto* swatch = new QToolButton(grid);
        swatch->setIcon(Swatch(choice));
        swatch->setAutoRaise(true);
        swatch->setToolTip(choice.name());
        // The choice is captured by value because the lambda runs long after the loop. A click on
        // a widget inside the menu does not close it, hence the explicit close.
        connect(swatch, &QToolButton::clicked, this,
                [this, menu, choice]
                {
                    SetColour(choice);
                    menu->close();
                });
        // Eight swatches to a row: index 9 lands in row 1, column 1, and the 16 colours fill two
        // rows.
        gridLayout->addWidget(swatch, index / 8, index % 8);
        ++index;
    }
    auto* gridAction = new QWidgetAction(menu);
    gridAction->setDefaultWidget(grid);
    menu->addAction(gridAction);
    menu->addSeparator();
    menu->addAction(Text(IDS_MORE_COLOURS),
                    [this]
                    {
                        const QColor chosen = QColorDialog::getColor(m_Colour, this);
                        // Cancelling the colour dialog returns an invalid colour, and the present
                        // one is then kept.
                        if (chosen.isValid())
                            SetColour(chosen);
                    });
    m_Button.setMenu(menu);
    groupLayout->addWidget(&m_Button);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Going through the setter gives the button its style as well as the starting value.
    SetColour(colour);
}

void CDlgChannelColor::SetColour(const QColor& colour)
{
    m_Colour = colour;
    // The style sheet is replaced as a whole, so the fixed parts must be repeated with the new
    // colour.
    m_Button.setStyleSheet(
        QString("QToolButton { background: white; color: %1; font-weight: bold; border: 1px "
                "solid gray; padding: 4px; }")
            .arg(colour.name()));
}
