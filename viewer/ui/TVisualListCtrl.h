#pragma once

// A report list whose rows carry their own text and background colours and whose separator rows
// ("--------" a single line, "========" a double one) are drawn as lines and cannot be selected:
// a selection that a key leaves on one moves on to the next ordinary row.

#include "viewer/CCanvas.h"

#include <QtCore/QAbstractTableModel>
#include <QtWidgets/QTreeView>

#include <string>
#include <vector>

class TVisualListCtrl : public QTreeView
{
public:
    // 0: window background and one text colour; 1: each row's text colour; 2: each row's
    // background colour; 3: both.
    enum ColourMode : int
    {
        COLOURS_FIXED = 0,
        COLOURS_ROW_TEXT = 1,
        COLOURS_ROW_BACKGROUND = 2,
        COLOURS_ROW_BOTH = 3,
    };

    struct dt_item
    {
        QString label;
        QString value;
        QColor text = Qt::black;
        QColor background = Qt::white;
    };

    explicit TVisualListCtrl(QWidget* parent = nullptr);
    ~TVisualListCtrl() override;

    void SetColumns(const QString& first, int firstWidth, const QString& second, int secondWidth);
    void SetColourMode(int mode);
    void SetFixedTextColour(const QColor& colour);
    // The rows as they are now; the list keeps its selection where it can.
    void SetItems(std::vector<dt_item> items);
    // Only the values and colours changed.
    void UpdateItems(std::vector<dt_item> items);
    const std::vector<dt_item>& GetItems() const;
    static bool IsSeparatorText(const QString& text);
    // Nested: the last resume redraws the whole list.
    void SuspendRedraw();
    void ResumeRedraw();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    class CModel;
    class CDelegate;
    CModel* m_Model;
    CDelegate* m_Delegate;
    int m_RedrawLocks = 0;
};
