/*
 * Lists facts about the open parameter file, the device and the folders in read-only fields. The
 * constructor collects the values once into m_Info and builds a row for each, so later changes in
 * the application do not appear in an open dialog. The label of a row is also the key by which
 * GetField finds its field.
 */
#include "app/ui/CDlgProperties.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

CDlgProperties::CDlgProperties(const COmnivelApp& app, QWidget* parent)
    : QDialog(parent), m_Info(CPropertiesInfo::Collect(app)), m_pToolTip(new CCustomToolTipCtrl(this)),
      m_pOk(new QPushButton("OK", this)), m_pHelp(new QPushButton("Help", this))
{
    setObjectName("PropertiesDialog");
    setWindowTitle("Properties");
    // The table points at the strings in m_Info instead of copying them; it is needed only while
    // the rows are built.
    const std::pair<const char*, const std::string*> rows[] = {
        {"Parameter Filename:", &m_Info.parameterFile},
        {"Parameter Data Origin:", &m_Info.dataOrigin},
        {"Device Type:", &m_Info.deviceType},
        {"Typecode:", &m_Info.typeCode},
        {"Version:", &m_Info.version},
        {"Created:", &m_Info.created},
        {"Last modified:", &m_Info.lastModified},
        {"Application Folder:", &m_Info.applicationFolder},
        {"Working Folder:", &m_Info.workingFolder},
        {"Device Model Folder:", &m_Info.deviceModelFolder},
        {"Device Model Filename:", &m_Info.deviceModelFile},
    };
    auto* form = new QFormLayout;
    // The fields take up the extra width when the user widens the window, which showEvent allows.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const auto& [label, value] : rows)
    {
        auto* field = new QLineEdit(ToQString(*value), this);
        field->setReadOnly(true);
        // A long path would otherwise be scrolled to its end; this shows its beginning.
        field->setCursorPosition(0);
        field->setMinimumWidth(420);
        form->addRow(label, field);
        m_Fields.emplace_back(label, field);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pHelp);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    m_pToolTip->AddToolWithDescription(m_pOk, ToQString(LoadString(IDS_TOOLTIP_CLOSE_DIALOG)), true,
                                       IDB_TOOLTIP_OK);
    m_pToolTip->AddToolWithDescription(m_pHelp, ToQString(LoadString(IDS_TOOLTIP_DIALOG_HELP)), true,
                                       IDB_TOOLTIP_HELP);
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });
}

void CDlgProperties::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Wider up to the screen's width, never taller than at first.
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    // The height is read here because the layout has not yet sized the window in the constructor.
    // On a screen 1920 wide, a window 400 high may grow to 1920 by 400. With no screen the width
    // is left unlimited.
    setMaximumSize(screen != nullptr ? screen->geometry().width() : QWIDGETSIZE_MAX, height());
}

QLineEdit* CDlgProperties::GetField(const QString& label) const
{
    // The comparison is exact and includes the colon: "Typecode:" finds its field, while
    // "Typecode" gives a null pointer.
    for (const auto& [name, field] : m_Fields)
        if (name == label)
            return field;
    return nullptr;
}
