#pragma once

// The information of one channel: its name in its font and colour, name, unit and skew, and a list
// of every sample with its time and value. The rows are made when the list shows them, so a
// channel of millions of samples opens at once.

#include <QtWidgets/QDialog>
#include <QtWidgets/QTableView>

class CChannelBase;

class CDlgChannelInfo : public QDialog
{
public:
    CDlgChannelInfo(CChannelBase& channel, QWidget* parent = nullptr);

    QTableView& GetList() { return m_List; }

private:
    QTableView m_List;
};
