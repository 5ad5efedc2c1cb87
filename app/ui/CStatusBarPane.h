#pragma once

// One pane of the main frame's status bar: an image (or the frames of an animation) and a text,
// with a tooltip of a title and a description. A double-click on it is reported.

#include "app/CMainFrameTexts.h"

#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class QLabel;

class CStatusBarPane : public QWidget
{
public:
    // width: the pane's fixed width, 0 for an icon-only pane that fits its image.
    CStatusBarPane(int width, QWidget* parent = nullptr);

    void SetImage(const QPixmap& image);
    void SetText(const QString& text);
    void SetToolTip(const QString& title, const QString& description);
    // Shows what the pane display says: its image, text and tooltip, or its animation.
    void Show(const dt_pane_display& display);

    void SetAnimationFrames(std::vector<QPixmap> frames);
    void StartAnimation(int periodMs);
    void StopAnimation();
    bool IsAnimating() const { return m_Animation.isActive(); }

    QString GetText() const;
    bool HasImage() const;
    const QString& GetToolTipTitle() const { return m_ToolTipTitle; }
    const QString& GetToolTipDescription() const { return m_ToolTipDescription; }

    void SetOnDoubleClick(std::function<void()> handler) { m_OnDoubleClick = std::move(handler); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void NextFrame();

    QLabel* m_pImage;
    QLabel* m_pText;
    QPixmap m_Image;
    std::vector<QPixmap> m_Frames;
    std::size_t m_nFrame = 0;
    QTimer m_Animation;
    QString m_ToolTipTitle;
    QString m_ToolTipDescription;
    std::function<void()> m_OnDoubleClick;
};
