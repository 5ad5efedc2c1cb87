#pragma once

// The combo boxes of the value dialog: the selection combo, whose drop-down list
// (CListBoxOfComboBox) shows a tip for the item under the mouse, and the combo of a number with
// value labels, which takes a typed comma as a point.

#include <QtWidgets/QComboBox>
#include <QtWidgets/QListView>

#include <functional>

class CListBoxOfComboBox : public QListView
{
public:
    explicit CListBoxOfComboBox(QWidget* parent = nullptr);
    // The tip of item i; an empty text shows none.
    void SetTipSource(std::function<QString(int)> source) { m_TipSource = std::move(source); }
    QString GetTip(int item) const { return m_TipSource ? m_TipSource(item) : QString(); }

protected:
    bool viewportEvent(QEvent* event) override;

private:
    std::function<QString(int)> m_TipSource;
};

class CMyDlgComboBox : public QComboBox
{
public:
    explicit CMyDlgComboBox(QWidget* parent = nullptr);
    CListBoxOfComboBox* GetListBox() const { return m_pListBox; }

private:
    CListBoxOfComboBox* m_pListBox;
};

class CMyValueLabelComboBox : public QComboBox
{
public:
    explicit CMyValueLabelComboBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
