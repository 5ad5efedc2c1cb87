#pragma once

// "Select Print Range": what the print command prints, the complete device tree, the active
// window, all open windows or the branch selected in the tree. The caller says which window
// choices can be made, the selected branch's path and the range chosen at first; after "Print..."
// it reads the range. The dialog can be widened, not made taller.

#include <QtWidgets/QDialog>

#include <array>
#include <string>

class COmnivelApp;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CSelectPrintContext : public QDialog
{
public:
    static constexpr int RANGE_COMPLETE_TREE = 0;
    static constexpr int RANGE_ACTIVE_WINDOW = 1;
    static constexpr int RANGE_ALL_WINDOWS = 2;
    static constexpr int RANGE_SELECTED_BRANCH = 3;

    explicit CSelectPrintContext(const COmnivelApp& app, QWidget* parent = nullptr);

    void SetActiveWindowPossible(bool possible) { m_bActiveWindowPossible = possible; }
    void SetAllWindowsPossible(bool possible) { m_bAllWindowsPossible = possible; }
    void SetSelectedPath(const std::string& path) { m_strSelectedPath = path; }
    void SetPrintRange(int range) { m_nPrintRange = range; }
    int GetPrintRange() const { return m_nPrintRange; }

    QRadioButton* GetRangeButton(int range) const { return m_Ranges.at(static_cast<std::size_t>(range)); }
    QLineEdit* GetPathEdit() const { return m_pPath; }
    QPushButton* GetPrintButton() const { return m_pPrint; }

    int exec() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();

    int m_nPrintRange = RANGE_COMPLETE_TREE;
    bool m_bActiveWindowPossible = false;
    bool m_bAllWindowsPossible = false;
    std::string m_strSelectedPath;
    std::array<QRadioButton*, 4> m_Ranges{};
    QLineEdit* m_pPath;
    QPushButton* m_pPrint;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
    bool m_bInitialised = false;
};
