#pragma once

// The tooltip of the program's dialogs and windows. A control registered with a description shows
// a title (its own caption, without the points of "...") over the description and, where one is
// given, a 16 x 16 picture; a control registered without one shows its text. The look (rounded
// corners, a white to pale blue gradient, dark green-grey text, a grey-blue border) is the one the
// application gives every tooltip.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstdint>
#include <map>

class QAbstractButton;
class QApplication;
class QWidget;

class CCustomToolTipCtrl : public QObject
{
public:
    // The look of every tooltip of the program.
    struct dt_tooltip_params
    {
        bool roundedCorners = true;
        QColor fill{255, 255, 255};
        QColor fillGradient{228, 228, 240};
        QColor text{61, 83, 80};
        QColor border{144, 149, 168};
    };

    // What a tooltip shows when it appears.
    struct dt_tip
    {
        QString title;
        QString description;
        std::uint32_t image = 0;
    };

    explicit CCustomToolTipCtrl(QObject* parent = nullptr);

    // Registers a control: without description the text is its tooltip; with one the text is the
    // description under the control's caption, with the bitmap image (0 for none). A second
    // registration of the same control replaces the first.
    bool AddToolWithDescription(QWidget* control, const QString& text, bool withDescription,
                                std::uint32_t image);

    // The buttons of a dialog: OK (or the dialog's own action) with the description of text id
    // okText, Cancel or Close with "Close this dialog", Help with its description. A null button
    // is left out.
    void AddDialogButtons(QAbstractButton* ok, std::uint32_t okText, QAbstractButton* cancel,
                          QAbstractButton* help);

    dt_tooltip_params GetParams() const { return m_ToolTipParams; }
    // Gives every tooltip of the application this look.
    static void ApplyToApplication(QApplication& application);

    // What the control's tooltip shows: the same answer as when it appears.
    dt_tip OnShow(QWidget* control);
    // The rich text of a tip.
    static QString ToRichText(const dt_tip& tip);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct dt_description
    {
        QString text;
        std::uint32_t image = 0;
    };

    QWidget* m_nCurrentId = nullptr;
    dt_tooltip_params m_ToolTipParams;
    std::map<QWidget*, dt_description> m_Descriptions;
    std::map<QWidget*, QString> m_ToolTexts;
    std::uint32_t m_nCurrentImage = 0;
};
