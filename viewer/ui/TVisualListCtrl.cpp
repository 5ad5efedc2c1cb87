#include "viewer/ui/TVisualListCtrl.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyledItemDelegate>

class TVisualListCtrl::CModel : public QAbstractTableModel
{
public:
    std::vector<dt_item> items;
    QString headers[2];
    int colourMode = COLOURS_FIXED;
    QColor fixedText;

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(items.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= static_cast<int>(items.size()))
            return {};
        const dt_item& item = items[static_cast<std::size_t>(index.row())];
        switch (role)
        {
        case Qt::DisplayRole:
            return index.column() == 0 ? item.label : item.value;
        case Qt::ForegroundRole:
            if (colourMode == COLOURS_ROW_TEXT || colourMode == COLOURS_ROW_BOTH)
                return item.text;
            return fixedText.isValid() ? QVariant(fixedText) : QVariant();
        case Qt::BackgroundRole:
            if (colourMode == COLOURS_ROW_BACKGROUND || colourMode == COLOURS_ROW_BOTH)
                return item.background;
            return {};
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        if (IsSeparatorText(items[static_cast<std::size_t>(index.row())].label))
            return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
            return headers[section];
        return {};
    }
    void Reset(std::vector<dt_item> rows)
    {
        beginResetModel();
        items = std::move(rows);
        endResetModel();
    }
    void Update(std::vector<dt_item> rows)
    {
        if (rows.size() != items.size())
        {
            Reset(std::move(rows));
            return;
        }
        items = std::move(rows);
        if (!items.empty())
            emit dataChanged(index(0, 0), index(static_cast<int>(items.size()) - 1, 1));
    }
};

// Separator rows become lines across the whole width at the row's middle.
class TVisualListCtrl::CDelegate : public QStyledItemDelegate
{
public:
    explicit CDelegate(const CModel& model, QObject* parent) : QStyledItemDelegate(parent), m_Model(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString label = m_Model.items[static_cast<std::size_t>(index.row())].label;
        if (!IsSeparatorText(label))
        {
            QStyleOptionViewItem item = option;
            item.textElideMode = Qt::ElideRight;
            QStyledItemDelegate::paint(painter, item, index);
            return;
        }
        const int m = option.rect.center().y();
        const QColor light(192, 192, 192);
        auto line = [&](int y, const QColor& colour)
        {
            painter->setPen(QPen(colour, 0));
            painter->drawLine(option.rect.left(), y, option.rect.right(), y);
        };
        if (label.startsWith('-'))
        {
            line(m, light);
            line(m + 1, Qt::black);
        }
        else
        {
            line(m - 2, light);
            line(m - 1, Qt::black);
            line(m + 1, light);
            line(m + 2, Qt::black);
        }
    }

private:
    const CModel& m_Model;
};

TVisualListCtrl::TVisualListCtrl(QWidget* parent)
    : QTreeView(parent), m_Model(new CModel), m_Delegate(new CDelegate(*m_Model, this))
{
    m_Model->setParent(this);
    setModel(m_Model);
    setItemDelegate(m_Delegate);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(true);
}

TVisualListCtrl::~TVisualListCtrl() = default;

void TVisualListCtrl::SetColumns(const QString& first, int firstWidth, const QString& second, int secondWidth)
{
    m_Model->headers[0] = first;
    m_Model->headers[1] = second;
    emit m_Model->headerDataChanged(Qt::Horizontal, 0, 1);
    setColumnWidth(0, firstWidth);
    setColumnWidth(1, secondWidth);
}

void TVisualListCtrl::SetColourMode(int mode)
{
    m_Model->colourMode = mode;
    viewport()->update();
}

void TVisualListCtrl::SetFixedTextColour(const QColor& colour)
{
    m_Model->fixedText = colour;
    viewport()->update();
}

void TVisualListCtrl::SetItems(std::vector<dt_item> items)
{
    m_Model->Reset(std::move(items));
}

void TVisualListCtrl::UpdateItems(std::vector<dt_item> items)
{
    m_Model->Update(std::move(items));
}

const std::vector<TVisualListCtrl::dt_item>& TVisualListCtrl::GetItems() const
{
    return m_Model->items;
}

bool TVisualListCtrl::IsSeparatorText(const QString& text)
{
    return text == "--------" || text == "========";
}

void TVisualListCtrl::SuspendRedraw()
{
    if (m_RedrawLocks++ == 0)
        setUpdatesEnabled(false);
}

void TVisualListCtrl::ResumeRedraw()
{
    if (m_RedrawLocks > 0 && --m_RedrawLocks == 0)
    {
        setUpdatesEnabled(true);
        viewport()->update();
    }
}

QModelIndex TVisualListCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTreeView::moveCursor(action, modifiers);
    if (!next.isValid() || !IsSeparatorText(m_Model->items[static_cast<std::size_t>(next.row())].label))
        return next;
    // Up, Home and Page Up go on upwards, the others downwards; the other way when there is none.
    const bool upwards =
        action == MoveUp || action == MoveHome || action == MovePageUp || action == MovePrevious;
    const int rows = static_cast<int>(m_Model->items.size());
    for (const int step : {upwards ? -1 : 1, upwards ? 1 : -1})
        for (int row = next.row() + step; row >= 0 && row < rows; row += step)
            if (!IsSeparatorText(m_Model->items[static_cast<std::size_t>(row)].label))
                return m_Model->index(row, next.column());
    return currentIndex();
}
