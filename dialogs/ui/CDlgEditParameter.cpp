/*
 * Shows one value of a list in a dialog and hands the edited input to CEditParameterLogic. The
 * logic fills a form, ApplyForm() spreads it over the widgets, and ReadInput() gathers the
 * widgets' texts again when the user presses OK, Previous or Next. If the logic accepts a move,
 * the next form is applied; if it refuses, its texts are written back and the rejected field gets
 * the focus. m_bFilling keeps the combo box signals quiet while a form is applied. The window's
 * place is kept in the application, from where the next dialog takes it.
 */
#include "dialogs/ui/CDlgEditParameter.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "dialogs/CEditedValueList.h"
#include "dialogs/CValueEditHost.h"
#include "dialogs/ui/CMyDlgComboBox.h"
#include "dialogs/ui/CMyNumEdit.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace
{

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A bitmap id of 0 stands for a button without an icon.
QPushButton* NewButton(QWidget* parent, const char* name, const QString& text, std::uint32_t bitmap = 0)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (bitmap != 0)
        button->setIcon(QIcon(CUiResources::Bitmap(bitmap)));
    return button;
}

// Takes its own copy of the text and edits it in place. Erasing one character at the match drops
// the "\r" and leaves the "\n", and the search goes on from there: "a\r\nb" becomes "a\nb".
QString Lines(std::string text)
{
    // The texts break their lines as "\r\n"; the widgets want "\n".
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return ToQString(text);
}

} // namespace

// All widgets are made here once, including every kind of value control; moving to another row
// only refills and shows or hides them. The children belong to the dialog. The application, the
// list and the host are used by reference for as long as the dialog lives.
CDlgEditParameter::CDlgEditParameter(COmnivelApp& app, CEditedValueList& list, CValueEditHost& host,
                                     int adaptiveSet, QWidget* parent)
    : QDialog(parent), m_App(app), m_pLogic(std::make_unique<CEditParameterLogic>(list, host, adaptiveSet)),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pName(NewLabel(this, "ValueName")),
      m_pNumEdit(new CMyNumEdit(this)), m_pSpin(new CNumSpinCtrl(this)), m_pTextEdit(new QLineEdit(this)),
      m_pCombo(new CMyDlgComboBox(this)), m_pValueLabelCombo(new CMyValueLabelComboBox(this)),
      m_pExecute(NewButton(this, "ExecuteButton", "Execute Immediately", IDB_EXECUTE)),
      m_pUnit(NewLabel(this, "Unit")), m_pRange(NewLabel(this, "RangeText")),
      m_pAdaptiveSet(NewLabel(this, "AdaptiveSet")), m_pAdaptiveValue(NewLabel(this, "AdaptiveValue")),
      m_pAccessIcon(NewLabel(this, "AccessIcon")),
      m_pAccessTitle(NewLabel(this, "AccessTitle", "Access Level:")),
      m_pAccessName(NewLabel(this, "AccessName")), m_pHelpIcon(NewLabel(this, "HelpIcon")),
      m_pHelp(new QPlainTextEdit(this)), m_pNoteIcon(NewLabel(this, "NoteIcon")),
      m_pNote(NewLabel(this, "StateNote")), m_pOk(NewButton(this, "OkButton", "OK")),
      m_pCancel(NewButton(this, "CancelButton", "Cancel")),
      m_pPrevious(NewButton(this, "PreviousButton", "Previous", IDB_PREVIOUS)),
      m_pNext(NewButton(this, "NextButton", "Next", IDB_NEXT)),
      m_pHelpButton(NewButton(this, "HelpButton", "Help"))
{
    setObjectName("EditParameterDialog");
    // Stays until the restore at the end of the constructor; the two calls have to remain paired.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pTextEdit->setObjectName("TextEdit");
    m_pHelp->setObjectName("HelpText");
    m_pHelp->setReadOnly(true);
    // Five text lines in the current font and 10 pixels more: a line height of 16 gives 90.
    m_pHelp->setFixedHeight(m_pHelp->fontMetrics().height() * 5 + 10);
    m_pAccessIcon->setPixmap(CUiResources::Icon(IDI_ACCESS_LEVEL).pixmap(16, 16));
    m_pHelpIcon->setPixmap(CUiResources::Bitmap(IDB_HELP_INFORMATION));
    m_pNoteIcon->setPixmap(CUiResources::Icon(IDI_STATE_WARNING).pixmap(16, 16));
    // A label left to itself guesses whether its text is rich text, so a range containing
    // characters such as "<" could be taken for markup.
    m_pRange->setTextFormat(Qt::PlainText);
    m_pNote->setWordWrap(true);
    // Both start disabled and get their real state from UpdateButtons() at the end of the first
    // ApplyForm().
    m_pPrevious->setEnabled(false);
    m_pNext->setEnabled(false);
    m_pOk->setDefault(true);
    m_pSpin->SetBuddy(m_pNumEdit);

    // The value controls share one place; the fill shows one of them.
    auto* value = new QHBoxLayout;
    value->setSpacing(2);
    value->addWidget(m_pNumEdit, 1);
    value->addWidget(m_pSpin);
    value->addWidget(m_pTextEdit, 1);
    value->addWidget(m_pCombo, 1);
    value->addWidget(m_pValueLabelCombo, 1);
    value->addWidget(m_pExecute, 1);
    value->addSpacing(6);
    value->addWidget(m_pUnit);

    auto* group = new QGroupBox("Value Details", this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_pName, 0, 0, 1, 3);
    grid->addLayout(value, 1, 0, 1, 3);
    grid->addWidget(NewLabel(group, "RangeTitle", "Range of Values:"), 2, 0, Qt::AlignTop);
    grid->addWidget(m_pRange, 2, 1, 1, 2);
    grid->addWidget(m_pAdaptiveSet, 3, 0);
    grid->addWidget(m_pAdaptiveValue, 3, 1, 1, 2);
    auto* access = new QHBoxLayout;
    access->addWidget(m_pAccessIcon);
    access->addWidget(m_pAccessTitle);
    grid->addLayout(access, 4, 0);
    grid->addWidget(m_pAccessName, 4, 1, 1, 2);
    grid->addWidget(m_pHelpIcon, 5, 0, Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(m_pHelp, 5, 1, 1, 2);
    grid->addWidget(m_pNoteIcon, 6, 0, Qt::AlignRight);
    grid->addWidget(m_pNote, 6, 1, 1, 2);
    grid->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pPrevious);
    buttons->addWidget(m_pNext);
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    AddTips();
    connect(m_pOk, &QPushButton::clicked, this, &CDlgEditParameter::OnOk);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pPrevious, &QPushButton::clicked, this, &CDlgEditParameter::OnPrevious);
    connect(m_pNext, &QPushButton::clicked, this, &CDlgEditParameter::OnNext);
    connect(m_pExecute, &QPushButton::clicked, this, [this] { m_pLogic->OnExecuteImmediately(); });
    connect(m_pHelpButton, &QPushButton::clicked, this, [this] { CProgramHelp::Show(m_App); });
    // The two signals cover choosing an item as well as typing into the box; both lead to the same
    // refresh of help text and buttons.
    connect(m_pCombo, &QComboBox::currentIndexChanged, this, &CDlgEditParameter::OnSelectionChange);
    connect(m_pCombo, &QComboBox::editTextChanged, this, &CDlgEditParameter::OnSelectionChange);
    // PageDown and PageUp act as Next and Previous while their buttons are enabled, whichever
    // control has the focus (the boxes would otherwise take them to move through their items).
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // Supplies the tip for an item of the opened combo box. The item's number is used as an index
    // into the descriptor's selection items, so the box has to list them in the same order. An
    // empty string comes back if no row is selected, the row has no descriptor or the number is
    // out of range.
    m_pCombo->GetListBox()->SetTipSource(
        [this, &list, &host](int item) -> QString
        {
            // Asked anew at each call, so the tip belongs to the row selected at that moment and
            // not to the one the dialog was opened with.
            const int row = list.GetSelectedRow();
            const dt_parameter_info* d = row >= 0 ? list.GetRowDescriptor(row) : nullptr;
            if (d == nullptr || item < 0 || static_cast<std::size_t>(item) >= d->selection.items.size())
                return {};
            const dt_selection_item& selection = d->selection.items[static_cast<std::size_t>(item)];
            std::string tip = selection.helpText;
            // The path is the selection's list path and the item's value joined by a slash: "A/B"
            // and "3" give "A/B/3". If the host has information on it, that follows the help text
            // after an empty line.
            if (const std::string info = host.GetValuePathInfo(d->selection.listPath + "/" + selection.value);
                !info.empty())
                tip += "\n\n" + info;
            // The texts hold line breaks as two characters, a backslash and an "n"; each pair
            // becomes one real line break. This runs after the host's information has been
            // appended, so that part is converted too.
            for (std::size_t at = tip.find("\\n"); at != std::string::npos; at = tip.find("\\n", at))
                tip.replace(at, 2, "\n");
            return ToQString(tip);
        });

    // The logic has to fill its form first, since ApplyForm() only copies what GetForm() returns.
    m_pLogic->FillFromSelectedRow();
    ApplyForm();
    // The place stored by RememberRect() when an earlier dialog closed. Without one, the size
    // comes from the layout.
    if (const auto& rect = m_App.GetEditDialogRect())
        setGeometry(rect->x, rect->y, rect->width, rect->height);
    QApplication::restoreOverrideCursor();
}

CDlgEditParameter::~CDlgEditParameter() = default;

// Looks only at key presses, so the cast to a key event below is valid. The buttons' enabled state
// decides whether a move is possible, which is why UpdateButtons() has to be current.
bool CDlgEditParameter::TakePageKey(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_PageDown && key != Qt::Key_PageUp)
        return false;
    if (key == Qt::Key_PageDown && m_pNext->isEnabled())
        OnNext();
    else if (key == Qt::Key_PageUp && m_pPrevious->isEnabled())
        OnPrevious();
    // The key is used up even if the button is disabled: PageDown with Next disabled does nothing,
    // instead of changing the item in a focused combo box.
    return true;
}

// Receives the events of the child widgets the constructor has registered, before those widgets
// see them. Everything but the two page keys goes its normal way.
bool CDlgEditParameter::eventFilter(QObject* watched, QEvent* event)
{
    return TakePageKey(event) || QDialog::eventFilter(watched, event);
}

// The filter covers the child widgets only; this catches the page keys when the dialog itself
// receives them.
void CDlgEditParameter::keyPressEvent(QKeyEvent* event)
{
    if (!TakePageKey(event))
        QDialog::keyPressEvent(event);
}

void CDlgEditParameter::AddTips()
{
    // A bitmap id of 0 also switches off the flag passed before it, so these tips are added
    // without a picture.
    const auto tip = [this](QWidget* control, std::uint32_t text, std::uint32_t bitmap)
    { m_pToolTip->AddToolWithDescription(control, ToQString(LoadString(text)), bitmap != 0, bitmap); };
    tip(m_pPrevious, IDS_TIP_PREVIOUS_PARAMETER, IDB_PREVIOUS);
    tip(m_pNext, IDS_TIP_NEXT_PARAMETER, IDB_NEXT);
    tip(m_pName, IDS_TIP_PARAMETER_NAME, 0);
    tip(m_pNumEdit, IDS_TIP_EDIT_NUMERIC, 0);
    // The spin control's two buttons are separate widgets, so each needs the tip registered for
    // itself.
    tip(m_pSpin->GetUp(), IDS_TIP_SPIN, 0);
    tip(m_pSpin->GetDown(), IDS_TIP_SPIN, 0);
    tip(m_pTextEdit, IDS_TIP_EDIT_STRING, 0);
    tip(m_pUnit, IDS_TIP_UNIT, 0);
    tip(m_pCombo, IDS_TIP_SELECT_VALUE, 0);
    tip(m_pValueLabelCombo, IDS_TIP_SELECT_VALUE, 0);
    tip(m_pExecute, IDS_TIP_EXECUTE_IMMEDIATELY, 0);
    tip(m_pHelp, IDS_TIP_HELP_INFORMATION, 0);
    tip(m_pHelpIcon, IDS_TIP_HELP_INFORMATION, 0);
    tip(m_pRange, IDS_TIP_SETTING_RANGE, 0);
    tip(m_pAdaptiveSet, IDS_TIP_ADAPTIVE_SET, 0);
    tip(m_pAdaptiveValue, IDS_TIP_ADAPTIVE_SET_VALUE, 0);
    m_pToolTip->AddDialogButtons(m_pOk, IDS_TOOLTIP_APPLY_AND_CLOSE, m_pCancel, m_pHelpButton);
}

// Carries the logic's whole form to the widgets, for the first row as well as after each move.
// Since the widgets are reused, everything a former row may have left behind has to be set again
// here.
void CDlgEditParameter::ApplyForm()
{
    // Clearing and refilling the combo box sends its change signals. OnSelectionChange() ignores
    // them while this is set; otherwise it would ask the logic for help on half-filled contents.
    m_bFilling = true;
    const dt_edit_form& form = m_pLogic->GetForm();
    setWindowTitle(ToQString(form.caption));
    // A form without an icon leaves the window icon as it is.
    if (form.icon != 0)
        setWindowIcon(CUiResources::Icon(form.icon));
    m_pNote->setText(ToQString(form.note));
    m_pNote->setVisible(!form.note.empty());
    m_pNoteIcon->setVisible(!form.note.empty());

    const ValueControl control = form.control;
    // Each value control is compared with the one kind the form names, so at most one is visible.
    // The spin buttons go with the numeric edit.
    m_pNumEdit->setVisible(control == ValueControl::numeric);
    m_pSpin->setVisible(control == ValueControl::numeric);
    m_pTextEdit->setVisible(control == ValueControl::text);
    m_pCombo->setVisible(control == ValueControl::selection);
    m_pValueLabelCombo->setVisible(control == ValueControl::valueLabel);
    m_pExecute->setVisible(control == ValueControl::pushButton);
    m_pUnit->setVisible(form.unitShown);
    m_pUnit->setText(ToQString(form.unit));

    // The numeric edit is reset before the new row's decimals and sign rule are set, so that the
    // former row's settings do not carry over.
    m_pNumEdit->Reset(false);
    m_pNumEdit->SetDecimals(form.decimals);
    m_pNumEdit->SetAllowNegative(form.allowNegative);
    m_pSpin->SetRange(form.min, form.max);
    m_pSpin->SetStep(form.step);
    m_pNumEdit->setText(ToQString(form.numericText));
    // The text is given to the edit's rules as well as to the edit itself; ReadInput() later takes
    // the decimals count from these rules.
    m_pNumEdit->GetRules().SetText(form.numericText);
    m_pNumEdit->setEnabled(form.controlEnabled);
    m_pSpin->setEnabled(form.controlEnabled);

    // The limit has to come before the text, because a line edit cuts its text to the limit in
    // force. If the former row allowed 8 characters, a new text of 20 would lose 12 of them in the
    // opposite order.
    m_pTextEdit->setMaxLength(form.maxLength);
    m_pTextEdit->setText(ToQString(form.text));
    m_pTextEdit->setEnabled(form.controlEnabled);

    // Both boxes are emptied, whichever one is needed, so that no items of a former row stay in
    // the hidden one.
    m_pCombo->clear();
    m_pValueLabelCombo->clear();
    // The two boxes have different classes; the cast gives the choice a common type.
    QComboBox* combo =
        control == ValueControl::valueLabel ? static_cast<QComboBox*>(m_pValueLabelCombo) : m_pCombo;
    for (const std::string& item : form.items)
        combo->addItem(ToQString(item));
    if (control == ValueControl::selection)
    {
        m_pCombo->setCurrentIndex(form.selectedItem);
        m_pCombo->setEnabled(form.controlEnabled);
    }
    // Set after the items, because adding the first item to an empty box makes it current and
    // would replace the text in the edit field.
    m_pValueLabelCombo->setEditText(ToQString(form.valueLabelText));
    m_pValueLabelCombo->setEnabled(form.controlEnabled);
    m_pExecute->setEnabled(form.executeEnabled);

    m_pRange->setText(ToQString(form.rangeText));
    m_pAdaptiveSet->setText(ToQString(form.adaptiveLabel));
    m_pAdaptiveValue->setText(ToQString(form.adaptiveValue));
    m_pAdaptiveSet->setVisible(form.adaptiveShown);
    m_pAdaptiveValue->setVisible(form.adaptiveShown);
    m_pAccessName->setText(ToQString(form.accessName));
    for (QLabel* label : {m_pAccessIcon, m_pAccessTitle, m_pAccessName})
        label->setVisible(form.accessShown);
    m_pName->setText(ToQString(form.name));
    m_pHelp->setPlainText(Lines(form.help));
    m_bFilling = false;
    // Needed here because the combo box signals were ignored during the fill. It comes after the
    // combo box has its final text, which the logic is given to decide on the buttons.
    UpdateButtons();

    // Focus is set last, when the right control is visible and enabled. The number is selected as
    // well, so typing replaces it. A push button gets no focus here, so that it is not pressed by
    // accident from the keyboard.
    if (control == ValueControl::numeric)
    {
        m_pNumEdit->setFocus();
        m_pNumEdit->selectAll();
    }
    else if (control == ValueControl::selection)
        m_pCombo->setFocus();
    else if (control == ValueControl::text)
        m_pTextEdit->setFocus();
    else if (control == ValueControl::valueLabel)
        m_pValueLabelCombo->setFocus();
}

// Reads all four value controls, hidden ones too, and leaves it to the logic which text counts for
// the current kind of value.
dt_edit_input CDlgEditParameter::ReadInput() const
{
    dt_edit_input input;
    input.numericText = ToUtf8(m_pNumEdit->text());
    input.text = ToUtf8(m_pTextEdit->text());
    input.comboText = ToUtf8(m_pCombo->currentText());
    input.valueLabelText = ToUtf8(m_pValueLabelCombo->currentText());
    input.numericDecimalsCount = const_cast<CMyNumEdit*>(m_pNumEdit)->GetRules().GetDecimalsCount();
    return input;
}

// Shows the numeric and value label texts as they stand in the input after the logic has refused
// it. The text edit and the combo box are left as the user had them.
void CDlgEditParameter::WriteBack(const dt_edit_input& input)
{
    m_pNumEdit->setText(ToQString(input.numericText));
    m_pValueLabelCombo->setEditText(ToQString(input.valueLabelText));
}

// The rejected number is selected so that it can be typed over at once. For other fields the focus
// stays where it is.
void CDlgEditParameter::FocusRejected()
{
    if (m_pLogic->GetRejectedField() == EditField::numeric)
    {
        m_pNumEdit->setFocus();
        m_pNumEdit->selectAll();
    }
    else if (m_pLogic->GetRejectedField() == EditField::valueLabel)
        m_pValueLabelCombo->setFocus();
}

void CDlgEditParameter::OnSelectionChange()
{
    if (m_bFilling)
        return;
    // The help text depends on the chosen item, so it is fetched again for the text now in the
    // box.
    m_pHelp->setPlainText(Lines(m_pLogic->FillHelpText(ToUtf8(m_pCombo->currentText()))));
    UpdateButtons();
}

// The buttons' state comes from the logic alone, based on its current row and the combo box text.
// The page keys obey it as well, since TakePageKey() asks the buttons.
void CDlgEditParameter::UpdateButtons()
{
    const dt_edit_buttons buttons = m_pLogic->UpdateButtons(ToUtf8(m_pCombo->currentText()));
    m_pOk->setEnabled(buttons.ok);
    m_pNext->setEnabled(buttons.next);
    m_pPrevious->setEnabled(buttons.previous);
}

void CDlgEditParameter::OnPrevious()
{
    dt_edit_input input = ReadInput();
    // The input is a local variable that the logic can change; on a refusal the same variable is
    // written back. On success it is dropped, because ApplyForm() shows the new row.
    const bool moved = m_pLogic->OnPrevious(input);
    if (moved)
        ApplyForm();
    else
    {
        WriteBack(input);
        FocusRejected();
    }
}

void CDlgEditParameter::OnNext()
{
    dt_edit_input input = ReadInput();
    // Works like OnPrevious() in the other direction: a refused input keeps the dialog on the
    // current row with the rejected field in focus.
    const bool moved = m_pLogic->OnNext(input);
    if (moved)
        ApplyForm();
    else
    {
        WriteBack(input);
        FocusRejected();
    }
}

void CDlgEditParameter::OnOk()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dt_edit_input input = ReadInput();
    const bool close = m_pLogic->OnOk(input);
    // Restored before the result is looked at, so neither the refusal nor the closing path can
    // leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    if (!close)
    {
        WriteBack(input);
        FocusRejected();
        return;
    }
    // Closes through done(), which also stores the window's place.
    accept();
}

void CDlgEditParameter::RememberRect()
{
    // geometry() leaves out the window frame, just as setGeometry() in the constructor expects.
    // Using the outer frame here would shift the window each time it is opened.
    const QRect rect = geometry();
    m_App.SetEditDialogRect({rect.x(), rect.y(), rect.width(), rect.height()});
}

// OK, Cancel and the Escape key all end here, so the place is remembered however the dialog is
// closed. It is read before the base class hides the window.
void CDlgEditParameter::done(int result)
{
    RememberRect();
    QDialog::done(result);
}
