/*
 * Edits one logic equation on a picture of its signal path. The constructor lets the logic object
 * read the equation, BuildControls puts the controls onto the canvas, and UpdateDrawing copies
 * their state into the logic's fields, fetches the resulting drawing state and repaints. A change
 * of a combo box, check box or delay runs UpdateDrawing again, which keeps fields, picture and the
 * OK button in step. OnOk writes the fields and closes the dialog on success. When the equation
 * can't be read, no controls are built and exec refuses to open.
 */
#include "dialogs/ui/CDlgLogicEquationEditor.h"

#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "dialogs/ui/CMyNumEdit.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace
{

const QColor ACTIVE(13, 61, 117);
const QColor INACTIVE(190, 196, 204);
const QColor MARKER(200, 110, 0);

// Where the drawing puts its parts, in pixels of the canvas.
constexpr int CANVAS_WIDTH = 1010;
constexpr int CANVAS_HEIGHT = 380;
constexpr int COMBO_X = 12;
constexpr int COMBO_WIDTH = 220;
// Wires from the combo boxes begin 6 pixels to the right of them: 12 + 220 + 6 = 238.
constexpr int LINE_START = COMBO_X + COMBO_WIDTH + 6;
constexpr int INVERTER_X = 290;
constexpr int GATE_LEFT = 370;
constexpr int GATE_RIGHT = 450;
constexpr int GATE_TOP = 44;
constexpr int GATE_BOTTOM = 262;
// Half the height of the gate, (44 + 262) / 2 = 153. The timer box reaches 30 pixels above and
// below it, from 123 to 183, so the signal runs straight from the gate into the timer.
constexpr int GATE_OUT_Y = (GATE_TOP + GATE_BOTTOM) / 2;
constexpr int TIMER_LEFT = 530;
constexpr int TIMER_RIGHT = 630;
constexpr int TIMER_TOP = GATE_OUT_Y - 30;
constexpr int TIMER_BOTTOM = GATE_OUT_Y + 30;
constexpr int BRANCH_X = 670;
constexpr int LATCH_LEFT = 720;
constexpr int LATCH_RIGHT = 800;
constexpr int LATCH_TOP = 268;
constexpr int LATCH_BOTTOM = 352;
constexpr int SET_Y = 290;
constexpr int RESET_Y = 332;
constexpr int OUTPUT_X = 840;
constexpr int GATE_NAME_Y = 26;
constexpr int TIMER_NAME_Y = 96;

// Top of the combo box of input 0 to 3: 60, 116, 172 and 228. The wires lie 12 pixels lower, at 72
// to 240, which keeps them between the gate's top at 44 and its bottom at 262.
int InputY(int input)
{
    return 60 + 56 * input;
}

QPen Line(bool active, double width = 2)
{
    return QPen(active ? ACTIVE : INACTIVE, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A circle 10 pixels wide. Callers that draw a wire up to it stop or start the wire 10 pixels from
// the box, so that the circle fills the gap. It leaves its own pen and brush set on the painter.
void Negation(QPainter& p, QPointF centre, bool active)
{
    p.setPen(Line(active, 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 5, 5);
}

// Draws the last 30 pixels of an output: callers bring their wire to OUTPUT_X - 30, the shaft
// continues from there and the tip of the head lies at OUTPUT_X. The name gets the space up to the
// canvas edge, 1010 - 840 - 8 = 162 pixels.
void OutputArrow(QPainter& p, int y, const QString& name, bool active)
{
    p.setPen(Line(active));
    p.drawLine(OUTPUT_X - 30, y, OUTPUT_X - 4, y);
    QPolygonF head;
    head << QPointF(OUTPUT_X, y) << QPointF(OUTPUT_X - 9, y - 5) << QPointF(OUTPUT_X - 9, y + 5);
    p.setBrush(active ? ACTIVE : INACTIVE);
    p.drawPolygon(head);
    p.setPen(active ? Qt::black : INACTIVE.darker(130));
    p.drawText(QRect(OUTPUT_X + 6, y - 10, CANVAS_WIDTH - OUTPUT_X - 8, 20), Qt::AlignLeft | Qt::AlignVCenter,
               name);
}

} // namespace

// The drawing behind the controls.
class CDlgLogicEquationEditor::CCanvas : public QWidget
{
public:
    // Keeps only the reference, because the dialog is still being constructed at this point and
    // its m_Drawing doesn't exist yet; it is read when painting. The size is fixed because the
    // controls are placed at fixed pixel positions on this widget.
    explicit CCanvas(CDlgLogicEquationEditor& dialog) : QWidget(&dialog), m_Dialog(dialog)
    {
        setObjectName("EquationDrawing");
        setFixedSize(CANVAS_WIDTH, CANVAS_HEIGHT);
    }

protected:
    // Paints from the stored m_Drawing and the output names and doesn't look at the controls, so a
    // change becomes visible only after UpdateDrawing has renewed m_Drawing. Boxes are filled, so
    // the order of drawing matters where shapes meet.
    void paintEvent(QPaintEvent*) override
    {
        const dt_equation_drawing& d = m_Dialog.m_Drawing;
        const auto& names = m_Dialog.m_pLogic->GetOutputNames();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        QFont small = font();
        QFont big = font();
        big.setPointSizeF(font().pointSizeF() * 2.2);
        big.setBold(true);

        // The inputs, each with its inverter and, when unassigned, the value it takes.
        for (int i = 0; i < 4; ++i)
        {
            const auto k = static_cast<std::size_t>(i);
            const int y = InputY(i) + 12;
            p.setPen(Line(d.inputActive[k]));
            // With an inverter the wire ends at 360 instead of 370, and the circle around 365
            // closes the gap to the gate. The mark needs an active input as well: a checked
            // inverter on an inactive input isn't drawn.
            p.drawLine(LINE_START, y, GATE_LEFT - (d.inverterMark[k] && d.inputActive[k] ? 10 : 0), y);
            if (d.inverterMark[k] && d.inputActive[k])
                Negation(p, QPointF(GATE_LEFT - 5, y), true);
            if (d.markerShown[k])
            {
                p.setPen(MARKER);
                p.setFont(small);
                p.drawText(QRect(GATE_LEFT - 26, y - 18, 18, 16), Qt::AlignCenter,
                           ToQString(d.markerText[k]));
            }
        }

        // The gate.
        const bool gate = d.gateSymbol != 0;
        p.setPen(Line(gate, 2.2));
        p.setBrush(QColor(240, 245, 252));
        p.drawRect(GATE_LEFT, GATE_TOP, GATE_RIGHT - GATE_LEFT, GATE_BOTTOM - GATE_TOP);
        p.setFont(big);
        p.setPen(ACTIVE);
        // The escape takes exactly four hex digits, so the final 1 is a character of its own and
        // the text reads "greater or equal, 1", the IEC sign for OR.
        const QString symbol =
            d.gateSymbol == CLogicEquationLogic::ICON_OR ? QString::fromUtf8("\u22651") : "&";
        p.drawText(QRect(GATE_LEFT, GATE_TOP, GATE_RIGHT - GATE_LEFT, GATE_BOTTOM - GATE_TOP),
                   Qt::AlignCenter, symbol);
        p.setFont(small);
        const bool negated = d.gateOutput == CLogicEquationLogic::ICON_NEGATION;
        if (negated)
            Negation(p, QPointF(GATE_RIGHT + 5, GATE_OUT_Y), true);
        p.setPen(Line(true));
        // Starts 10 pixels further right when the negation circle stands at the gate's edge: 460
        // instead of 450.
        p.drawLine(GATE_RIGHT + (negated ? 10 : 0), GATE_OUT_Y, TIMER_LEFT, GATE_OUT_Y);
        // The gate's output also leaves the equation.
        p.drawLine(490, GATE_OUT_Y, 490, GATE_NAME_Y);
        p.drawEllipse(QPointF(490, GATE_OUT_Y), 2.5, 2.5);
        p.drawLine(490, GATE_NAME_Y, OUTPUT_X - 30, GATE_NAME_Y);
        OutputArrow(p, GATE_NAME_Y, ToQString(names[0]), true);

        // The timer: a pulse delayed at both edges.
        const bool timer = d.timerActive;
        p.setPen(Line(timer, 2.2));
        p.setBrush(timer ? QColor(240, 245, 252) : QColor(248, 248, 248));
        p.drawRect(TIMER_LEFT, TIMER_TOP, TIMER_RIGHT - TIMER_LEFT, TIMER_BOTTOM - TIMER_TOP);
        QPainterPath pulse;
        pulse.moveTo(TIMER_LEFT + 12, TIMER_BOTTOM - 14);
        pulse.lineTo(TIMER_LEFT + 32, TIMER_BOTTOM - 14);
        pulse.lineTo(TIMER_LEFT + 32, TIMER_TOP + 14);
        pulse.lineTo(TIMER_RIGHT - 32, TIMER_TOP + 14);
        pulse.lineTo(TIMER_RIGHT - 32, TIMER_BOTTOM - 14);
        pulse.lineTo(TIMER_RIGHT - 12, TIMER_BOTTOM - 14);
        // QPainter fills an open path as if it were closed, so with the box's brush still set the
        // pulse would become a filled shape.
        p.setBrush(Qt::NoBrush);
        p.drawPath(pulse);
        p.setPen(timer ? ACTIVE : INACTIVE.darker(130));
        p.drawText(QRect(TIMER_LEFT + 2, TIMER_TOP + 2, 30, 14), Qt::AlignCenter, "t1");
        p.drawText(QRect(TIMER_RIGHT - 32, TIMER_TOP + 2, 30, 14), Qt::AlignCenter, "t2");
        p.drawText(QRect(TIMER_LEFT, TIMER_TOP - 20, 100, 18), Qt::AlignLeft | Qt::AlignVCenter, "Timer");
        // From here to the second output the wires use the active colour whatever the timer's
        // state; an inactive timer greys only its box, pulse and texts.
        p.setPen(Line(true));
        p.drawLine(TIMER_RIGHT, GATE_OUT_Y, BRANCH_X, GATE_OUT_Y);
        p.drawLine(BRANCH_X, GATE_OUT_Y, BRANCH_X, TIMER_NAME_Y);
        p.drawLine(BRANCH_X, TIMER_NAME_Y, OUTPUT_X - 30, TIMER_NAME_Y);
        OutputArrow(p, TIMER_NAME_Y, ToQString(names[1]), timer || true);

        // The latch: set by the timer's output, reset by its own input.
        const bool latch = d.latchActive;
        p.setPen(Line(latch));
        // The set input branches off the timer's output: down from 153 to 290, then right to the
        // latch. These wires carry the latch's state, so they turn grey while the wires of the
        // timer's output above stay active.
        p.drawLine(BRANCH_X, GATE_OUT_Y, BRANCH_X, SET_Y);
        p.drawEllipse(QPointF(BRANCH_X, GATE_OUT_Y), 2.5, 2.5);
        p.drawLine(BRANCH_X, SET_Y, LATCH_LEFT - (d.setInverterMark && latch ? 10 : 0), SET_Y);
        if (d.setInverterMark && latch)
            Negation(p, QPointF(LATCH_LEFT - 5, SET_Y), true);
        p.drawLine(LINE_START, RESET_Y, LATCH_LEFT - (d.resetInverterMark && latch ? 10 : 0), RESET_Y);
        if (d.resetInverterMark && latch)
            Negation(p, QPointF(LATCH_LEFT - 5, RESET_Y), true);
        p.setPen(Line(latch, 2.2));
        p.setBrush(latch ? QColor(240, 245, 252) : QColor(248, 248, 248));
        p.drawRect(LATCH_LEFT, LATCH_TOP, LATCH_RIGHT - LATCH_LEFT, LATCH_BOTTOM - LATCH_TOP);
        p.setPen(latch ? ACTIVE : INACTIVE.darker(130));
        p.drawText(QRect(LATCH_LEFT + 6, SET_Y - 9, 30, 18), Qt::AlignLeft | Qt::AlignVCenter, "S");
        p.drawText(QRect(LATCH_LEFT + 6, RESET_Y - 9, 30, 18), Qt::AlignLeft | Qt::AlignVCenter, "R");
        p.drawText(QRect(LATCH_RIGHT - 36, SET_Y - 9, 30, 18), Qt::AlignRight | Qt::AlignVCenter, "Q");
        // The second character is a combining overline, which puts the bar above the Q.
        p.drawText(QRect(LATCH_RIGHT - 36, RESET_Y - 9, 30, 18), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8("Q\u0305"));
        p.drawText(QRect(LATCH_LEFT, LATCH_TOP - 20, 100, 18), Qt::AlignLeft | Qt::AlignVCenter, "Latch");
        p.setPen(Line(latch));
        p.drawLine(LATCH_RIGHT, SET_Y, OUTPUT_X - 30, SET_Y);
        // Part of the inverted output itself, so it is drawn in both states, unlike the inverter
        // circles at the latch's inputs. It changes the pen, which is why the wire's pen is set
        // again below.
        Negation(p, QPointF(LATCH_RIGHT + 5, RESET_Y), latch);
        p.setPen(Line(latch));
        p.drawLine(LATCH_RIGHT + 10, RESET_Y, OUTPUT_X - 30, RESET_Y);
        OutputArrow(p, SET_Y, ToQString(names[2]), latch);
        OutputArrow(p, RESET_Y, ToQString(names[3]), latch);
    }

private:
    CDlgLogicEquationEditor& m_Dialog;
};

// The equation is read before the controls are built, since they take their texts, values and
// ranges from the logic's fields. The final UpdateDrawing sets the first drawing state and enables
// or disables the inverters and OK.
CDlgLogicEquationEditor::CDlgLogicEquationEditor(CEditedValueList& list, CValueEditHost& host,
                                                 const std::string& nodePath, const std::string& nodeText,
                                                 QWidget* parent)
    : QDialog(parent), m_pLogic(std::make_unique<CLogicEquationLogic>(list, host, nodePath)),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pCanvas(new CCanvas(*this)),
      m_pOk(new QPushButton("OK", this)), m_pCancel(new QPushButton("Cancel", this)),
      m_pHelp(new QPushButton("Help", this))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setObjectName("LogicEquationEditor");
    m_pOk->setObjectName("OkButton");
    m_pCancel->setObjectName("CancelButton");
    // The caption's placeholder is replaced as plain text, so percent signs in nodeText have no
    // special meaning.
    setWindowTitle(ToQString(LoadString(IDS_LOGIC_EDITOR_CAPTION)).replace("%s", ToQString(nodeText)));
    setWindowIcon(CUiResources::Icon(216));
    m_bReady = m_pLogic->ReadEquation();
    if (m_bReady)
        BuildControls();
    m_pToolTip->AddDialogButtons(m_pOk, IDS_TOOLTIP_APPLY_AND_CLOSE, m_pCancel, nullptr);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pCanvas);
    layout->addLayout(buttons);
    // Keeps the dialog at the size its contents need; the user can't resize it, which suits the
    // canvas with its fixed positions.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &CDlgLogicEquationEditor::OnOk);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    if (m_bReady)
        UpdateDrawing();
    QApplication::restoreOverrideCursor();
}

CDlgLogicEquationEditor::~CDlgLogicEquationEditor() = default;

// The message about an unreadable equation comes from here and not from the constructor, and the
// caller sees the same result as for Cancel.
int CDlgLogicEquationEditor::exec()
{
    if (!m_bReady)
    {
        ShowMessage(LoadString(IDS_LOGIC_EDITOR_UNAVAILABLE), MessageButtons::ok, MessageIcon::error);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

// The field number is the index, and it must lie between 0 and EQ_FIELD_COUNT - 1. The result is
// null for a field shown by another kind of control, and for all fields when the equation couldn't
// be read. The next two getters work the same way.
QComboBox* CDlgLogicEquationEditor::GetCombo(int field) const
{
    return m_Combos[static_cast<std::size_t>(field)];
}

QCheckBox* CDlgLogicEquationEditor::GetCheckBox(int field) const
{
    return m_CheckBoxes[static_cast<std::size_t>(field)];
}

CMyNumEdit* CDlgLogicEquationEditor::GetDelayEdit(int field) const
{
    return m_Delays[static_cast<std::size_t>(field)];
}

// Creates the controls as children of the canvas, so they share the pixel coordinates of the
// drawing. Each is stored under its field number in the array for its kind; the other arrays keep
// null there, and UpdateDrawing and the focus code below tell the kind of a field by this.
void CDlgLogicEquationEditor::BuildControls()
{
    auto label = [this](const std::string& text, int x, int y, int width)
    {
        auto* l = new QLabel(ToQString(text), m_pCanvas);
        l->setGeometry(x, y, width, 18);
        return l;
    };
    auto combo = [&](int field, int x, int y, int width, std::uint32_t tip)
    {
        const dt_equation_field& f = m_pLogic->Field(field);
        auto* c = new QComboBox(m_pCanvas);
        c->setObjectName(QString("Combo%1").arg(field));
        for (const std::string& text : f.itemTexts)
            c->addItem(ToQString(text));
        c->setCurrentIndex(f.index);
        c->setGeometry(x, y, width, 26);
        c->setToolTip(ToQString(LoadString(tip)));
        m_Combos[static_cast<std::size_t>(field)] = c;
        // Connected last for a reason: adding the first item to an empty box selects it and emits
        // currentIndexChanged. An earlier connection would let UpdateDrawing write 0 into f.index
        // before setCurrentIndex has read it.
        connect(c, &QComboBox::currentIndexChanged, this, [this] { UpdateDrawing(); });
    };
    auto check = [&](int field, int x, int y)
    {
        auto* box = new QCheckBox("Inv.", m_pCanvas);
        box->setObjectName(QString("Check%1").arg(field));
        box->setChecked(m_pLogic->Field(field).checked);
        box->setGeometry(x, y, 60, 22);
        box->setToolTip(ToQString(LoadString(IDS_TIP_INVERTER)));
        m_CheckBoxes[static_cast<std::size_t>(field)] = box;
        connect(box, &QCheckBox::toggled, this, [this] { UpdateDrawing(); });
    };
    // A caption, a number edit, its spin control and the unit, side by side. The spin control is
    // tied to the edit, and takes its range and step from the field.
    auto delay = [&](int field, const char* text, int y, std::uint32_t tip)
    {
        const dt_equation_field& f = m_pLogic->Field(field);
        label(text, TIMER_LEFT - 10, y + 3, 90);
        auto* edit = new CMyNumEdit(m_pCanvas);
        edit->setObjectName(QString("Delay%1").arg(field));
        auto* spin = new CNumSpinCtrl(m_pCanvas);
        spin->SetBuddy(edit);
        edit->Reset(false);
        edit->SetDecimals(f.decimals);
        edit->SetAllowNegative(f.allowNegative);
        spin->SetRange(f.spinMin, f.spinMax);
        spin->SetStep(f.step);
        edit->setText(ToQString(f.text));
        edit->setGeometry(TIMER_LEFT + 80, y, 70, 24);
        spin->setGeometry(TIMER_LEFT + 152, y, 18, 24);
        edit->setToolTip(ToQString(LoadString(tip)));
        label("s", TIMER_LEFT + 174, y + 3, 12);
        m_Delays[static_cast<std::size_t>(field)] = edit;
        m_Spins[static_cast<std::size_t>(field)] = spin;
        // Connected after setText, so that no interim text from setting up the edit can reach the
        // field and replace the value read from the model.
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateDrawing(); });
    };

    label("Inputs", COMBO_X, 4, 120)->setStyleSheet("font-weight: bold");
    // Adding i to the first field number requires the four inputs, and likewise the four
    // inverters, to be numbered without gaps and in the same order.
    for (int i = 0; i < 4; ++i)
    {
        label(m_pLogic->Field(EQ_INPUT1 + i).label, COMBO_X, InputY(i) - 20, COMBO_WIDTH);
        combo(EQ_INPUT1 + i, COMBO_X, InputY(i), COMBO_WIDTH, IDS_TIP_GATE_INPUT);
        // At InputY(0) - 12 = 48 and 22 pixels high, the box ends at 70, just above its wire at
        // 72.
        check(EQ_INVERTER1 + i, INVERTER_X, InputY(i) - 12);
    }
    label("Logic Gate", GATE_LEFT, GATE_TOP - 22, 120);
    combo(EQ_GATE, GATE_LEFT - 10, GATE_BOTTOM + 8, 100, IDS_TIP_LOGIC_GATE);
    delay(EQ_DELAY_ON, "t-On Delay:", TIMER_BOTTOM + 12, IDS_TIP_SWITCH_ON_DELAY);
    delay(EQ_DELAY_OFF, "t-Off Delay:", TIMER_BOTTOM + 42, IDS_TIP_SWITCH_OFF_DELAY);
    label(m_pLogic->Field(EQ_RESET).label, COMBO_X, RESET_Y - 32, COMBO_WIDTH);
    // Twelve pixels above RESET_Y, so the reset wire leaves the box at the same height as the
    // wires of the gate's inputs leave theirs.
    combo(EQ_RESET, COMBO_X, RESET_Y - 12, COMBO_WIDTH, IDS_TIP_LATCH_RESET);
    check(EQ_SET_INVERTER, BRANCH_X + 8, SET_Y - 24);
    check(EQ_RESET_INVERTER, BRANCH_X + 8, RESET_Y - 24);

    // A negative number means that no field asks for the focus. Otherwise the field's control is
    // looked up in the three arrays; a delay is also selected, so that typing replaces its text.
    const int focus = m_pLogic->GetFocusField();
    if (focus >= 0)
    {
        const auto k = static_cast<std::size_t>(focus);
        QWidget* target = m_Combos[k] != nullptr       ? static_cast<QWidget*>(m_Combos[k])
                          : m_CheckBoxes[k] != nullptr ? static_cast<QWidget*>(m_CheckBoxes[k])
                                                       : static_cast<QWidget*>(m_Delays[k]);
        if (target != nullptr)
            target->setFocus();
        if (m_Delays[k] != nullptr)
            m_Delays[k]->selectAll();
    }
}

// Data flows one way: from the controls into the fields, from the fields into m_Drawing, and from
// there to the enabled states and the canvas. Fields whose control is missing keep their value.
void CDlgLogicEquationEditor::UpdateDrawing()
{
    for (int field = 0; field < EQ_FIELD_COUNT; ++field)
    {
        dt_equation_field& f = m_pLogic->Field(field);
        const auto k = static_cast<std::size_t>(field);
        if (m_Combos[k] != nullptr)
            f.index = m_Combos[k]->currentIndex();
        if (m_CheckBoxes[k] != nullptr)
            f.checked = m_CheckBoxes[k]->isChecked();
        if (m_Delays[k] != nullptr)
            f.text = ToUtf8(m_Delays[k]->text());
    }
    m_Drawing = m_pLogic->GetDrawing();
    // Disabling a box leaves its check mark, so the setting is still there when the input becomes
    // active again.
    for (std::size_t i = 0; i < 4; ++i)
        if (QCheckBox* box = m_CheckBoxes[EQ_INVERTER1 + i])
            box->setEnabled(m_Drawing.inverterEnabled[i]);
    for (const int field : {EQ_SET_INVERTER, EQ_RESET_INVERTER})
        if (QCheckBox* box = m_CheckBoxes[static_cast<std::size_t>(field)])
            box->setEnabled(m_Drawing.latchActive);
    m_pOk->setEnabled(m_Drawing.okEnabled);
    // Only schedules a repaint, so m_Drawing has to be complete by the time control returns to the
    // event loop.
    m_pCanvas->update();
}

void CDlgLogicEquationEditor::OnOk()
{
    // Takes over the controls once more, so that Write works on exactly what the dialog shows.
    UpdateDrawing();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = m_pLogic->Write();
    QApplication::restoreOverrideCursor();
    if (!written)
    {
        // The delay that stopped OK gets the corrected text and the focus.
        for (const int field : {EQ_DELAY_ON, EQ_DELAY_OFF})
            if (CMyNumEdit* edit = m_Delays[static_cast<std::size_t>(field)])
                edit->setText(ToQString(m_pLogic->Field(field).text));
        // The dialog stays open, and the user can check the text before pressing OK again.
        return;
    }
    accept();
}
