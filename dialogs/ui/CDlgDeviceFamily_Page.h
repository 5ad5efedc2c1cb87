#pragma once

// One page of the device family sheet: the models of its family in a combo box (in the order of
// the model list), the picture of the selected device type, and the group box naming the family.
// The pages differ only in their family (FamilyPage), so one class serves them all.

#include "dialogs/CDeviceFamilySheetLogic.h"

#include <QtWidgets/QWidget>

#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;

class CDlgDeviceFamily_Page : public QWidget
{
public:
    CDlgDeviceFamily_Page(FamilyPage page, const CDeviceFamilySheetLogic& logic, const QString& familyName,
                          QWidget* parent);

    FamilyPage GetPage() const { return m_Page; }
    QComboBox* GetDeviceTypeCombo() const { return m_pDeviceType; }
    // The model of the combo's current item; false when the combo has none.
    bool GetSelection(dt_device_model_file& selection) const;
    bool HasModels() const { return !m_Models.empty(); }
    // Shows the picture of the current item.
    void OnSelchangeDeviceType();

private:
    FamilyPage m_Page;
    QGroupBox* m_pGroup;
    QComboBox* m_pDeviceType;
    QLabel* m_pPicture;
    std::vector<dt_device_model_file> m_Models;
};
