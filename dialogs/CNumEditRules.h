#pragma once

// What the value dialog relies on of its numeric edit and spin arrows, without a window: the text
// with its decimals count, the range and step, the formatter, the validity of a text, a step of the
// arrows, and which typed characters the edit takes. Numbers are read and printed in double
// precision, so that a value the model holds comes back unchanged.

#include <string>
#include <string_view>

class CNumEditRules
{
public:
    // The lowest and highest finite single-precision values: the range of a value without limits.
    static constexpr double FLOAT_SCALE = 3.4028235e38;
    // More decimals say nothing in double precision; a hostile count is held here.
    static constexpr int MAX_DECIMALS = 20;

    enum class Validity
    {
        valid = 0,
        outOfRange = 1,
        notANumber = 2,
        loneSign = 3,
    };

    CNumEditRules() { Reset(false); }

    // No messages of its own, 0 decimals, the whole float scale, step 1.
    void Reset(bool verbose);
    // Allowed decimals and the decimals count.
    void SetDecimals(int decimals);
    void SetAllowNegative(bool allow) { m_bAllowNegative = allow; }
    void SetRange(double min, double max);
    void SetStep(double step) { m_Step = step; }

    int GetAllowedDecimals() const { return m_nAllowedDecimals; }
    int GetDecimalsCount() const { return m_nDecimalsCount; }
    bool IsNegativeAllowed() const { return m_bAllowNegative; }
    double GetMin() const { return m_Min; }
    double GetMax() const { return m_Max; }
    double GetStep() const { return m_Step; }
    bool IsVerbose() const { return m_bVerbose; }

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }

    // x in fixed notation with the larger of the decimals count (decimals when not negative) and
    // the decimals x needs; that count becomes the decimals count.
    std::string Format(double x, int decimals = -1);
    // The text becomes the formatted value when it lies within the range.
    bool SetValue(double x);
    // The text's value; the minimum when the text is not valid.
    double GetValue() const;
    Validity GetValidity() const;
    // One step of the arrows k times, held within the range.
    void ChangeAmount(double k);

    // Whether a typed character goes into the text (a comma is typed as a point first).
    bool AcceptsChar(char c, bool wholeTextSelected) const;
    // After a character went in: a valid text raises the decimals count to the decimals it shows.
    void AfterTyped();

    // The decimals a value needs to be printed without loss in at most 15 significant digits.
    static int DecimalsOf(double x);
    // The longest number at the start of a text (blanks skipped), as the C library reads it; false
    // when none is there or it is not finite. `end` is where the number ends.
    static bool ReadNumber(std::string_view text, double& value, std::size_t* end = nullptr);
    // The same for a whole text (blanks allowed around it), as a dialog's data exchange reads it.
    static bool ReadWholeNumber(std::string_view text, double& value);
    static bool ReadWholeInteger(std::string_view text, long long& value);
    // atof and atoi: 0 when nothing is read; atoi held within the int range.
    static double ToDouble(std::string_view text);
    static int ToInt(std::string_view text);
    static std::string FixedText(double x, int decimals);
    // What a value outside its range is answered with.
    static std::string RangeMessage(bool integer, const std::string& min, const std::string& max);

private:
    bool m_bVerbose = false;
    int m_nAllowedDecimals = 0;
    int m_nDecimalsCount = 0;
    bool m_bAllowNegative = false;
    double m_Min = -FLOAT_SCALE;
    double m_Max = FLOAT_SCALE;
    double m_Step = 1;
    std::string m_Text;
};
