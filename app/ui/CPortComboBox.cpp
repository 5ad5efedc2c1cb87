/*
 * Runs the handler, if one is set, before the base class opens the list.
 */
#include "app/ui/CPortComboBox.h"

void CPortComboBox::showPopup()
{
    if (m_AboutToOpen)
        m_AboutToOpen();
    QComboBox::showPopup();
}
