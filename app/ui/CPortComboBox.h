#pragma once

// A drop-down list that announces that its list is about to open, so that its owner can fill it
// anew first (the COM ports plugged in or removed meanwhile).

#include <QtWidgets/QComboBox>

#include <functional>

class CPortComboBox : public QComboBox
{
public:
    explicit CPortComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}

    void SetAboutToOpen(std::function<void()> handler) { m_AboutToOpen = std::move(handler); }
    void showPopup() override;

private:
    std::function<void()> m_AboutToOpen;
};
