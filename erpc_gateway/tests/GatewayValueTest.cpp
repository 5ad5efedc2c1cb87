// Value_B.GetValue and Value_B.SetValue of the gateway against the simulated relay: the texts of
// the raw words, the relay's refusals and time-outs, and the configuration session of a write.
#include "GatewayFixture.h"

#include "ModelFixture.h"

namespace
{

// Drives the gateway's two value methods by XML-RPC and checks both the answer and the calls that
// reached the simulated relay. Each test starts its own relay and gateway, with options that
// preset values, force a result code on the n-th call of a method or leave calls unanswered.
// DeviceCalls gives the calls logged since it was last asked and empties the whole log, so where
// it stands in a test decides what the next count covers.
XmlRpc::XmlRpcValue Entries(const std::vector<std::string>& entries)
{
    // The write takes one parameter, a struct whose Data member lists entries of the form "path
    // value set"; the read is given its list of "path set" keys through Texts alone.
    XmlRpc::XmlRpcValue params;
    params[0]["Data"] = CGatewayTest::Texts(entries);
    return params;
}

// An answer that is a bare text or an array becomes "<no struct>", so a comparison fails with a
// readable message. The expected texts list the members in name order, which puts Set# before
// SetValueError.
std::string Members(const XmlRpc::XmlRpcValue& result)
{
    return result.getType() == XmlRpc::XmlRpcValue::TypeStruct ? result.toText() : "<no struct>";
}

} // namespace

class CGatewayValueTest : public CGatewayTest
{
};

// One read with eleven keys covers the kinds of value side by side: floats with and without a
// usable presentation, integers, booleans, selections and a string. The answers must come back in
// the order of the keys, since they are compared by index.
TEST_F(CGatewayValueTest, EachKindOfValueReadsAsTheProgramWritesIt)
{
    // The current of phase 1 takes the relay's presentation for phase currents, kA with 2 places.
    const std::string model = ModelFixture::Variant(SampleModel(), R"(rawType="float32" localId="1111")",
                                                    R"(rawType="IPhaseFLOAT" localId="1111")");
    ASSERT_TRUE(
        Start("127.0.7.20",
              {"--value", "Device/Transformers/VT_Primary@0=20.5", "--value", "Meas/Values/IL1@0=1500",
               "--value", "Meas/Values/IL2@0=41.7", "--value", "Meas/Values/PowerFactor@0=0.5", "--value",
               "Prot_I1/Set/I1_TMS@2=0.75", "--value", "Prot_I1/Set/I1_Delay@2=12.5", "--value",
               "Device/Transformers/CT_Primary@0=-5", "--value", "Device/Clock/DaylightSaving@0=true",
               "--value", "Device/General/NominalFrequency@0=f60"},
              model));
    struct dt_case
    {
        const char* key;
        const char* text;
    };
    const dt_case cases[] = {
        // Places from the model's maximum when the "%f" text has more.
        {"Device/Transformers/VT_Primary 0", "20.50"},
        {"Meas/Values/IL1 0", "1.50 kA"},
        // A presentation key the table cannot read: the model's places instead.
        {"Meas/Values/IL2 0", "41.70"},
        {"Meas/Values/PowerFactor 0", "0.500"},
        {"Prot_I1/Set/I1_TMS 2", "0.75"},
        // A key without a set number keeps the one before it.
        {"Prot_I1/Set/I1_Delay", "12.50"},
        {"Device/Transformers/CT_Primary 0", "-5"},
        {"Device/Routing/K_Latched 0", "false"},
        {"Device/Clock/DaylightSaving 0", "true"},
        {"Device/General/NominalFrequency 0", "f60"},
        {"Device/General/Location 0", "Feeder 1"},
    };
    std::vector<std::string> keys;
    for (const dt_case& c : cases)
        keys.push_back(c.key);
    const XmlRpc::XmlRpcValue values = Call("Value_B.GetValue", Texts(keys));
    ASSERT_EQ(m_FaultText, "");
    ASSERT_EQ(values.getType(), XmlRpc::XmlRpcValue::TypeArray) << values.toText();
    ASSERT_EQ(values.size(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i].asString(), cases[i].text) << cases[i].key;
    // Eleven values cost twelve calls: the presentation table is fetched once, ahead of the first
    // value, even though the first key does not use it. The string goes through a method of its
    // own, which the last call shows.
    const std::vector<std::string> calls = DeviceCalls("Value.");
    ASSERT_EQ(calls.size(), std::size(cases) + 1);
    EXPECT_EQ(calls[0], "Value.GetValuePresentation {}");
    EXPECT_EQ(calls.back(), R"(Value.GetStringValue {"set": 0, "valueId": 1002})");
}

// The second GetValue is answered with code 7, so the caller gets one text about CT_Primary
// instead of an array, and the value read before it is lost. This is a normal result and not a
// fault.
TEST_F(CGatewayValueTest, ARefusedValueReplacesTheResultAndEndsTheRead)
{
    ASSERT_TRUE(Start("127.0.7.21", {"--code", "Value.GetValue@2=7"}));
    const XmlRpc::XmlRpcValue result =
        Call("Value_B.GetValue", Texts({"Device/Transformers/VT_Primary 0",
                                        "Device/Transformers/CT_Primary 0", "Device/Routing/K_Latched 0"}));
    EXPECT_EQ(result.toText(),
              "Single Read failure!\nValuePath = Device/Transformers/CT_Primary\nSetNumber = 0"
              "\nLocalId = 1031\nInternal_ParaSysResultCode = 7");
    // Two calls for three keys show that K_Latched was not asked for. The blank after the name
    // keeps GetValuePresentation out of the count.
    EXPECT_EQ(DeviceCalls("Value.GetValue ").size(), 2u);
}

// The relay numbers its GetValue calls across both reads. Calls 1 to 3 stay unanswered and the
// fourth brings 400; calls 5 to 8 all stay unanswered, so the second read uses up its four tries
// and faults with code 5.
TEST_F(CGatewayValueTest, AValueIsAskedForFourTimesBeforeItsTimeOutIsAFault)
{
    ASSERT_TRUE(
        Start("127.0.7.22", {"--no-reply", "Value.GetValue@1-3", "--no-reply", "Value.GetValue@5-8"}));
    EXPECT_EQ(Call("Value_B.GetValue", Texts({"Device/Transformers/CT_Primary 0"})).toText(), "{400}");
    EXPECT_EQ(DeviceCalls("Value.GetValue ").size(), 4u);
    Call("Value_B.GetValue", Texts({"Device/Transformers/CT_Primary 0"}));
    EXPECT_EQ(m_FaultText, "Read Timeout failure!");
    EXPECT_EQ(m_FaultCode, 5);
    EXPECT_EQ(DeviceCalls("Value.GetValue ").size(), 4u);
}

// Numbers that do not fit 16 bits must be refused and not cut: 66567 - 65536 is 1031, the id of
// CT_Primary in the unchanged model, and set 70000 would turn into 4464. Set 2 does fit and is
// still refused for VT_Primary. The three keys together cause a single GetValue.
TEST_F(CGatewayValueTest, AKeyTheRelayCannotAnswerFaultsWithoutAReadOfAnotherValue)
{
    // A local id beyond 16 bits would read the value of its low bits.
    const std::string model = ModelFixture::Variant(SampleModel(), R"(localId="1031")", R"(localId="66567")");
    ASSERT_TRUE(Start("127.0.7.23", {}, model));
    struct dt_case
    {
        const char* key;
        const char* fault;
    };
    const dt_case cases[] = {
        {"Device/Transformers/CT_Primary 0", "eRPC-call GetValue() internal (invalid localId): "
                                             "Device/Transformers/CT_Primary"},
        {"Device/Transformers/VT_Primary 70000", "eRPC-call GetValue() internal (invalid set number): "
                                                 "Device/Transformers/VT_Primary"},
        {"Device/Transformers/VT_Primary 2", "eRPC-call GetValue() internal (number of values too big) "},
    };
    for (const dt_case& c : cases)
    {
        Call("Value_B.GetValue", Texts({c.key}));
        EXPECT_EQ(m_FaultText, c.fault) << c.key;
        EXPECT_EQ(m_FaultCode, 0) << c.key;
    }
    EXPECT_EQ(DeviceCalls("Value.GetValue ").size(), 1u);

    // This comes last because from here on no path can be resolved; both methods must report that
    // instead of using the missing model.
    m_Gateway->SetDataModel(nullptr);
    Call("Value_B.GetValue", Texts({"Device/Transformers/VT_Primary 0"}));
    EXPECT_EQ(m_FaultText, "eRPC-call GetValue() internal (no device model)");
    Call("Value_B.SetValue", Entries({"Device/Transformers/VT_Primary 25.00 0"}));
    EXPECT_EQ(m_FaultText, "eRPC-call SetValue() internal (no DM) ");
}

// The command goes out first through SetValue, before a session is open. The four settings then
// share session 81, which is closed with commit. The words are raw 32-bit values: 25.00 is the
// float pattern 1103626240, -5 is 4294967296 - 5 = 4294967291, and f60 and true are both 1.
TEST_F(CGatewayValueTest, SettingValuesAreWrittenInOneSessionAndDirectOnesAtOnce)
{
    ASSERT_TRUE(Start("127.0.7.24", {}));
    XmlRpc::XmlRpcValue result =
        Call("Value_B.SetValue",
             Entries({"Device/Commands/ResetLatched execute 0", "Device/Transformers/VT_Primary 25.00 0",
                      "Device/General/NominalFrequency f60 0", "Device/Transformers/CT_Primary -5 0",
                      "Device/Routing/K_Latched true 0"}));
    EXPECT_EQ(Members(result), "[Result:0,Set#:0,ValueKey:0]");
    EXPECT_EQ(DeviceCalls("Value."),
              (std::vector<std::string>{
                  R"(Value.SetValue {"set": 0, "valueId": 1061, "word": 1})",
                  R"(Value.ConfigSessionOpen {"request": 0, "session": 81})",
                  R"(Value.SetSettingValue {"session": 81, "set": 0, "valueId": 1034, "word": 1103626240})",
                  R"(Value.SetSettingValue {"session": 81, "set": 0, "valueId": 1003, "word": 1})",
                  R"(Value.SetSettingValue {"session": 81, "set": 0, "valueId": 1031, "word": 4294967291})",
                  R"(Value.SetSettingValue {"session": 81, "set": 0, "valueId": 1047, "word": 1})",
                  R"(Value.ConfigSessionClose {"commit": true, "session": 81, "written": true})",
              }));
    // Reading the values back shows that the commit took effect, not just that the calls were
    // sent.
    EXPECT_EQ(Call("Value_B.GetValue",
                   Texts({"Device/Transformers/VT_Primary 0", "Device/General/NominalFrequency 0",
                          "Device/Transformers/CT_Primary 0", "Device/Routing/K_Latched 0"}))
                  .toText(),
              "{25.00,f60,-5,true}");
    // Drops the calls logged so far, so that the check for no calls at the end covers only the two
    // writes that follow.
    DeviceCalls();

    // Sections are no values: nothing is sent for them.
    result = Call("Value_B.SetValue", Entries({"Prot_I1/Set 1", "Device/General 0"}));
    EXPECT_EQ(Members(result), "[Result:0,Set#:0,ValueKey:0]");
    // A list without entries gives an answer without a Result member, unlike the list of sections
    // above, which gives Result 0.
    result = Call("Value_B.SetValue", Entries({}));
    EXPECT_EQ(Members(result), "[Set#:0,ValueKey:0]");
    EXPECT_TRUE(DeviceCalls("Value.").empty());
}

// Every entry has to be converted and checked before the first is sent, or a bad one would leave
// the relay half written. The cases cover a type that cannot be set, an unknown selection, an
// unknown path, an id and a set number beyond 16 bits, trailing characters after a number, a word
// that is no boolean, and 4294967296, one more than 32 bits hold.
TEST_F(CGatewayValueTest, AnEntryTheRelayCannotTakeFailsTheCallBeforeAnythingIsSent)
{
    const std::string model = ModelFixture::Variant(SampleModel(), R"(localId="1031")", R"(localId="66567")");
    ASSERT_TRUE(Start("127.0.7.25", {}, model));
    struct dt_case
    {
        const char* entry;
        const char* fault;
    };
    const dt_case cases[] = {
        {"Device/General/DeviceName Bay-9 0",
         "eRPC-call SetValue() internal ( TypeError ) <Device/General/DeviceName> "},
        {"Device/General/NominalFrequency f70 0",
         "eRPC-call SetValue() internal ( Selection-Index ) <Device/General/NominalFrequency> (f70)"},
        {"Device/Nothing/Here 1 0", "eRPC-call SetValue() internal ( ID ) <Device/Nothing/Here> "},
        {"Device/Transformers/CT_Primary 600 0",
         "eRPC-call SetValue() internal ( ID ) <Device/Transformers/CT_Primary> "},
        {"Device/Transformers/VT_Primary 25.00 70000",
         "eRPC-call SetValue() internal ( Set# ) <Device/Transformers/VT_Primary> "},
        {"Device/Transformers/VT_Primary 25x 0", "eRPC-call SetValue() internal\n('invalid stof argument')"},
        {"Device/Routing/K_Latched yes 0",
         "eRPC-call SetValue() internal ( TypeError ) <Device/Routing/K_Latched> "},
        {"Device/Clock/NtpPollInterval 4294967296 0",
         "eRPC-call SetValue() internal\n('stoi argument out of range')"},
    };
    for (const dt_case& c : cases)
    {
        // The good entry before it is not sent either.
        Call("Value_B.SetValue", Entries({"Device/Transformers/VT_Primary 25.00 0", c.entry}));
        EXPECT_EQ(m_FaultText, c.fault) << c.entry;
        EXPECT_EQ(m_FaultCode, 0) << c.entry;
    }
    EXPECT_TRUE(DeviceCalls("Value.").empty());
}

// Code 106 meets the second setting, f60. The answer names that entry and its value, the third
// entry is not sent, and the session is closed without commit. That makes four calls: open, two
// settings, close. VT_Primary then reads as before, although its own write had been accepted.
TEST_F(CGatewayValueTest, ARefusedValueEndsTheWriteAndDiscardsItsSession)
{
    ASSERT_TRUE(Start("127.0.7.26", {"--code", "Value.SetSettingValue@2=106"}));
    const std::string before = Call("Value_B.GetValue", Texts({"Device/Transformers/VT_Primary 0"})).toText();
    DeviceCalls();
    const XmlRpc::XmlRpcValue result =
        Call("Value_B.SetValue",
             Entries({"Device/Transformers/VT_Primary 25.00 0", "Device/General/NominalFrequency f60 0",
                      "Device/Transformers/CT_Primary 600 0"}));
    EXPECT_EQ(Members(result), "[ErrorDetails:Set value fails,Result:3,Set#:0,SetValueError:106,Value:f60,"
                               "ValueKey:Device/General/NominalFrequency]");
    const std::vector<std::string> calls = DeviceCalls("Value.");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3], R"(Value.ConfigSessionClose {"commit": false, "session": 81, "written": false})");
    EXPECT_EQ(Call("Value_B.GetValue", Texts({"Device/Transformers/VT_Primary 0"})).toText(), before);
}

// The forced codes are counted over separate calls, so each write below meets the next one. Code
// 101 gives Result 1, 150 gives 2, and 204 and 107 both give 3. The fifth open is refused, so that
// write sends no setting. The sixth write opens a session but has its commit refused.
TEST_F(CGatewayValueTest, TheRelaysCodesAreClassifiedAndASessionItRefusesIsReported)
{
    ASSERT_TRUE(
        Start("127.0.7.27",
              {"--code", "Value.SetSettingValue@1=101", "--code", "Value.SetSettingValue@2=150", "--code",
               "Value.SetSettingValue@3=204", "--code", "Value.SetSettingValue@4=107", "--code",
               "Value.ConfigSessionOpen@5=150", "--code", "Value.ConfigSessionClose@5=201"}));
    for (const char* expected : {"1", "2", "3", "3"})
        EXPECT_EQ(Call("Value_B.SetValue", Entries({"Device/Transformers/VT_Primary 25.00 0"}))["Result"]
                      .asString(),
                  expected);
    EXPECT_EQ(Members(Call("Value_B.SetValue", Entries({"Device/Transformers/VT_Primary 25.00 0"}))),
              "[ErrorDetails:Para open,Result:2,Set#:0,SetValueError:150,ValueKey:0]");
    // Still four after five writes: the refused open stopped the fifth before its setting. Asking
    // here also clears the closes of the first four sessions from the log.
    EXPECT_EQ(DeviceCalls("Value.SetSettingValue").size(), 4u);
    // A commit the relay refuses leaves the session to be discarded.
    EXPECT_EQ(Members(Call("Value_B.SetValue", Entries({"Device/Transformers/VT_Primary 25.00 0"}))),
              "[ErrorDetails:Para close,Result:3,Set#:0,SetValueError:201,ValueKey:0]");
    // The first of the two is the refused commit, the second the discard. The session is 85
    // because the first four writes used 81 to 84 and the refused open took no number.
    const std::vector<std::string> calls = DeviceCalls("Value.ConfigSessionClose");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], R"(Value.ConfigSessionClose {"commit": false, "session": 85, "written": false})");
}

// Unlike a read, a setting without an answer is not asked again: the log holds the open, two
// settings and the close. The third entry is not sent, the session is discarded, and the caller
// gets a fault with code 5 in place of a result struct.
TEST_F(CGatewayValueTest, ATimeOutInASessionFaultsWithTheSessionsFate)
{
    ASSERT_TRUE(Start("127.0.7.28", {"--no-reply", "Value.SetSettingValue@2"}));
    Call("Value_B.SetValue",
         Entries({"Device/Transformers/VT_Primary 25.00 0", "Device/General/NominalFrequency f60 0",
                  "Device/Transformers/CT_Primary 600 0"}));
    EXPECT_EQ(m_FaultText, "eRPC-call SetValue() returned with error: time-out\n"
                           "PREV:\n Set#:0\n ValueKey:0\n");
    EXPECT_EQ(m_FaultCode, 5);
    const std::vector<std::string> calls = DeviceCalls("Value.");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3], R"(Value.ConfigSessionClose {"commit": false, "session": 81, "written": false})");
}
