#pragma once

// The animation of the progress window: the PC and the relay, with packets running from the relay
// to the PC while data is received, the other way while it is sent, and records coming out of the
// relay for recorder downloads and deletions.

#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

class CTransferAnimation : public QWidget
{
public:
    // animation: CProgressDialog::ANIMATION_*; any other value (the default animation) receives.
    explicit CTransferAnimation(int animation, QWidget* parent = nullptr);

    int GetAnimation() const { return m_nAnimation; }
    QSize sizeHint() const override { return {300, 64}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nAnimation;
    int m_nStep = 0;
    QTimer m_Timer;
};
