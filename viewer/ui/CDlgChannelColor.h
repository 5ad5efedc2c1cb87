#pragma once

// The colour of a channel: a colour button showing the channel's name in the chosen colour on
// white, with a popup of colours and "More Colors..." for the full colour dialog.

#include <QtGui/QColor>
#include <QtWidgets/QDialog>
#include <QtWidgets/QToolButton>

class CDlgChannelColor : public QDialog
{
public:
    CDlgChannelColor(const QString& text, const QColor& colour, QWidget* parent = nullptr);

    QColor GetColour() const { return m_Colour; }
    void SetColour(const QColor& colour);
    QToolButton& GetButton() { return m_Button; }

private:
    QToolButton m_Button;
    QColor m_Colour;
};
