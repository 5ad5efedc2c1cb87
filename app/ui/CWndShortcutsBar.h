#pragma once

// The shortcuts bar: one button with a picture and a label for each first-level node of the device
// tree that has a shortcut picture. A button selects its node in the tree. Every button has its
// own command, however many there are; the bar offers no context menu.

#include <QtWidgets/QDockWidget>

#include <functional>
#include <vector>

class QFontMetrics;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

class CWndShortcutsBar : public QDockWidget
{
public:
    explicit CWndShortcutsBar(QWidget* parent = nullptr);

    // Called with the button's command id when it is pressed.
    void SetOnShortcut(std::function<void(int)> handler) { m_OnShortcut = std::move(handler); }

    void AddShortcut(int commandId, const QPixmap& picture, const QString& label);
    void RemoveShortcut(int commandId);
    void RemoveAllShortcuts();

    // The buttons in their order, and the command of each.
    std::vector<QToolButton*> GetButtons() const;
    static int CommandOf(const QToolButton* button);

    // A label in at most two lines of the width, the rest cut with "...".
    static QString WrapLabel(const QString& label, const QFontMetrics& metrics, int width);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Every button as wide as the bar, its label wrapped to that width.
    void Relayout();
    int ButtonWidth() const;

    QScrollArea* m_pScroll;
    QVBoxLayout* m_pLayout;
    std::function<void(int)> m_OnShortcut;
};
