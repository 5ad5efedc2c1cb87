#pragma once

// The time ruler above the curve view: light grey, with the ruler the data manager draws at the
// curve view's horizontal scroll position.

#include <QtWidgets/QWidget>

class CDatenVerwaltung;

class CRulerView : public QWidget
{
public:
    explicit CRulerView(CDatenVerwaltung& manager, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {500, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CDatenVerwaltung& m_Manager;
};
