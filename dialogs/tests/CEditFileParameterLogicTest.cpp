/*
 * Tests how the single-line dialog logic opens with the current page, decodes its preview, reads
 * chosen page files, compares their switchgear with the current one and stores the result on
 * Apply. The fixture loads a sample device model with matching parameters and gives the logic a
 * fake host that supplies the current page and keeps what Apply hands back. Helper functions build
 * bitmaps, compressed texts and page containers, so that a case can spoil one layer and leave the
 * others intact. The tests read the sample pages from the source folder, and one of them runs a
 * Python script as an independent decoder.
 */
#include "dialogs/CEditFileParameterLogic.h"

#include "CRecordingMessagePresenter.h"
#include "DialogsFixture.h"
#include "SampleParameterDocument.h"
#include "TempFolder.h"
#include "datamodel/CMD5.h"
#include "datamodel/ZlibHelpers.h"
#include "platform/ZipArchive.h"
#include "platform/xmlrpc/XmlRpcBase64.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{

const std::string SINGLE_LINE = std::string(KESTRION_SOURCE_DIR) + "/samples/singleline/";

// Stands in for the application: the current fields are what the logic reads, the edited ones what
// it writes. Since the two are kept apart, a test can tell that nothing was stored by the edited
// name still being empty.
class CFakeSingleLineHost : public CSingleLineHost
{
public:
    CDataModelToHMI* GetModel() const override { return model; }
    bool GetSLVP(std::string& name, std::string& text) override
    {
        name = currentName;
        text = currentText;
        // An empty text means that there is no current page; a host left at its defaults uses this
        // to open the dialog without one.
        return !currentText.empty();
    }
    void SetEditedSLVP(std::string_view name, std::string_view text) override
    {
        editedName = name;
        editedText = text;
    }
    void SetParametersModified() override { ++modifiedMarks; }

    // Not owned; the fixture's model outlives the logic objects that reach it through here.
    CDataModelToHMI* model = nullptr;
    std::string currentName;
    std::string currentText;
    std::string editedName;
    std::string editedText;
    int modifiedMarks = 0;
};

class SingleLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parameter document is built from the same text as the device model, which is why
        // loading it must report a document of this device. The model has to be loaded first,
        // because the parameters are matched against it.
        const std::string text = SampleParameterDocument::ReadSample("KSR-F400_V1.20.dm");
        dt_load_result result;
        ASSERT_TRUE(m_Model.LoadDeviceModel(text, result)) << result.text;
        std::string device;
        ASSERT_EQ(m_Model.LoadParameterFile(SampleParameterDocument::BuildText(text), device).code,
                  LoadCode::document_of_device);
        m_Model.LoadLanguageModel(text);
        m_Host.model = &m_Model;
        m_Host.currentName = "KSR-F400_Feeder";
        m_Host.currentText = ReadFile(SINGLE_LINE + "KSR-F400_Feeder.slvp");
    }

    CDataModelToHMI m_Model;
    CFakeSingleLineHost m_Host;
};

std::string Base64(const std::string& bytes)
{
    std::string out;
    XmlRpc::XmlRpcBase64::encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out);
    return out;
}

std::string Deflate(const std::string& bytes)
{
    std::string out;
    // EXPECT instead of ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(ZlibCompress(bytes, out));
    return out;
}

// A 24-bit bitmap file of the size with the given fields overwritten afterwards.
std::string Bitmap(int width, int height)
{
    // Bitmap rows are padded to a multiple of four bytes: a width of 8 needs 24 bytes and no
    // padding, a width of 5 needs 15 and takes 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    // 54 bytes of headers, then the rows, filled with 0xff, which is white. A negative height
    // means rows stored from the top down, so its absolute value counts here: 8 by 4 gives 54 + 96
    // = 150 bytes.
    std::string bmp(54 + stride * static_cast<std::size_t>(height < 0 ? -height : height), '\xff');
    auto put = [&bmp](std::size_t at, std::uint32_t value, int size)
    {
        // Lowest byte first, as bitmap headers store their numbers.
        for (int i = 0; i < size; ++i)
            bmp[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, static_cast<std::uint32_t>(bmp.size()), 4);
    put(6, 0, 4);
    // The pixels start right after the 14-byte file header and the 40-byte info header written
    // next.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    // The cast keeps the two's complement bits, so a height of -4 is stored as 0xFFFFFFFC and
    // reads back as -4.
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(30, 0, 4);
    return bmp;
}

// Overwrites a four-byte header field, lowest byte first, in a copy; the caller's bytes stay as
// they were. The four bytes from the offset on must lie inside the text.
std::string Patched(std::string bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A zip with the entries as they are, no MetaData.
void WriteZip(const std::filesystem::path& path,
              const std::vector<std::pair<std::string, std::string>>& entries)
{
    CZipArchive archive;
    // A failing ASSERT leaves only this helper; the test that called it goes on with the failure
    // recorded.
    ASSERT_TRUE(archive.Create(path));
    for (const auto& [name, data] : entries)
        ASSERT_TRUE(archive.Add(name, data));
    ASSERT_TRUE(archive.Close());
}

// A generic container as the page tool writes it: the entry and a MetaData listing `listed` with
// the digest of `digested`.
void WritePageFile(const std::filesystem::path& path, const std::string& entry, const std::string& data,
                   const std::string& listed, const std::string& digested)
{
    char length[16];
    // The listed name and the digested text are separate parameters, so a caller can write a
    // container whose MetaData do not fit its entry.
    const std::string element =
        "<MetaData versionSyntax=\"3\">\n\t<files>\n\t\t<file name=\"" + listed + "\" checksum=\"" +
        CMD5(digested).ToString() +
        "\">\n\t\t\t<userdata target_name=\"default\"/>\n\t\t</file>\n\t</files>\n</MetaData>\n";
    // The length is that of the element with its final line break, without the checksum comment
    // that follows, in eight digits: 250 becomes "00000250". The checksum in that comment covers
    // the same text.
    std::snprintf(length, sizeof length, "%08zu", element.size());
    WriteZip(path, {{entry, data},
                    {"MetaData",
                     element + "<!--CHECKSUM:" + CMD5(element).ToString() + " LENGTH:" + length + "-->"}});
}

} // namespace

TEST_F(SingleLineTest, OpensWithTheCurrentSingleLine)
{
    CEditFileParameterLogic logic(m_Host, true);
    logic.Open();
    EXPECT_TRUE(logic.IsLoaded());
    // The current page is loaded but nothing has been chosen yet, so there is nothing to apply.
    EXPECT_FALSE(logic.IsApplyEnabled());
    EXPECT_FALSE(logic.ShowsErrorSigns());
    EXPECT_EQ(logic.GetShownName(), "KSR-F400_Feeder");
    const auto& rows = logic.GetSwitchgearRows();
    ASSERT_EQ(rows.size(), 3u);
    // Refs with and without a leading "/" fill their switchgear's row.
    for (const auto& row : rows)
    {
        EXPECT_FALSE(row.name.empty()) << row.number;
        EXPECT_FALSE(row.type.empty()) << row.number;
    }
    EXPECT_EQ(rows[0].number, "SG 1");
    EXPECT_TRUE(logic.GetErrorText().empty()) << logic.GetErrorText();
    ASSERT_TRUE(logic.GetPreview().valid);
    EXPECT_EQ(logic.GetPreview().bitmap.GetWidth(), 200);

    // Has a model but no page text, so opening must leave the dialog without decoder, rows and
    // preview.
    CFakeSingleLineHost none;
    none.model = &m_Model;
    CEditFileParameterLogic empty(none, false);
    empty.Open();
    EXPECT_FALSE(empty.HasDecoder());
    EXPECT_TRUE(empty.GetSwitchgearRows().empty());
    EXPECT_FALSE(empty.GetPreview().valid);
}

TEST_F(SingleLineTest, PreviewAgreesWithThePythonOracle)
{
    CEditFileParameterLogic logic(m_Host, true);
    logic.Open();
    ASSERT_TRUE(logic.GetPreview().valid);
    // The paths stand in single quotes because the command goes through a shell, where a space
    // would split them.
    const std::string command = std::string(KESTRION_PYTHON3) + " '" + KESTRION_SOURCE_DIR +
                                "/tests/peers/slvp_preview_oracle.py' '" + SINGLE_LINE +
                                "KSR-F400_Feeder.slvp'";
    // The deleter closes the pipe if an assertion ends the test early.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // Reads to the end of the output, which may be longer than one buffer.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        out.append(buffer, n);
    // Releasing the pointer leaves the closing to this call, so the script's exit status can be
    // checked and the pipe is not closed twice.
    ASSERT_EQ(pclose(pipe.release()), 0);
    const CBitmapFile& bitmap = logic.GetPreview().bitmap;
    const std::vector<std::uint8_t> mono = bitmap.ToMonochrome();
    std::string hex;
    for (std::uint8_t b : mono)
    {
        static constexpr char DIGITS[] = "0123456789abcdef";
        // High half first, so the byte 0xA5 becomes "a5", the notation expected in the script's
        // second line; its first line holds width and height.
        hex += DIGITS[b >> 4];
        hex += DIGITS[b & 15];
    }
    EXPECT_EQ(out, std::to_string(bitmap.GetWidth()) + " " + std::to_string(bitmap.GetHeight()) + "\n" + hex +
                       "\n");
    // Not all white: the drawing is there.
    EXPECT_NE(hex.find_first_not_of('f'), std::string::npos);
}

TEST(SingleLinePreview, HostileBytesGiveNoPreview)
{
    const std::string good = Bitmap(8, 4);
    // One byte more than the limit. Zeros compress to very little, so the size shows only while
    // unpacking.
    std::string bomb = Deflate(std::string(CEditFileParameterLogic::MAX_PREVIEW_BYTES + 1, '\0'));
    std::string cut = Deflate(good);
    cut.resize(cut.size() / 2);
    struct Case
    {
        const char* name;
        std::string base64;
        bool valid;
    };
    // The failing cases follow the path of the data: Base64, zlib, then the bitmap's header
    // fields. The patched offsets are 10 for the start of the pixels, 14 for the header size, 18
    // for the width and 22 for the height. A width of 0x7FFFFFFF no longer fits 32 bits once
    // multiplied by three bytes per pixel, and 0x80000000 read as a signed height has no positive
    // counterpart in 32 bits.
    const Case cases[] = {
        {"good", Base64(Deflate(good)), true},
        {"top-down rows", Base64(Deflate(Bitmap(8, -4))), true},
        {"bad Base64", "@@@@" + Base64(Deflate(good)), false},
        {"Base64 of no length", "", false},
        {"not zlib", Base64(good), false},
        {"cut zlib", Base64(cut), false},
        {"zlib bomb", Base64(bomb), false},
        {"short header", Base64(Deflate(good.substr(0, 20))), false},
        {"no BM", Base64(Deflate("XX" + good.substr(2))), false},
        {"pixel offset past the end", Base64(Deflate(Patched(good, 10, 0xFFFFFF00u))), false},
        {"rows past the end", Base64(Deflate(good.substr(0, good.size() - 1))), false},
        {"huge width", Base64(Deflate(Patched(good, 18, 0x7FFFFFFFu))), false},
        {"huge height", Base64(Deflate(Patched(good, 22, 0x80000000u))), false},
        {"header size past the end", Base64(Deflate(Patched(good, 14, 0xFFFFFFF0u))), false},
        {"zero width", Base64(Deflate(Patched(good, 18, 0))), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that a valid preview cannot be left over from the case
        // before.
        dt_slvp_preview preview;
        EXPECT_EQ(CEditFileParameterLogic::DecodePreview(c.base64, preview), c.valid);
        EXPECT_EQ(preview.valid, c.valid);
        if (c.valid)
        {
            // Eight pixels fill one byte and there are four rows, so the monochrome data have no
            // row padding.
            EXPECT_EQ(preview.bitmap.ToMonochrome().size(), 4u);
        }
    }
}

TEST_F(SingleLineTest, ChosenPagesAndTheDifferencesTrigger)
{
    CEditFileParameterLogic logic(m_Host, true);
    logic.Open();
    // The same page: no differences.
    ASSERT_TRUE(logic.ChooseFile(SINGLE_LINE + "KSR-F400_Feeder.KsnPage"));
    EXPECT_TRUE(logic.IsLoaded());
    EXPECT_TRUE(logic.IsApplyEnabled());
    // Starts as true so that the false expected below must have been written by the call.
    bool typeChanged = true;
    EXPECT_FALSE(logic.NeedsDifferences(typeChanged));
    EXPECT_FALSE(typeChanged);
    // Q8 of another type.
    ASSERT_TRUE(logic.ChooseFile(SINGLE_LINE + "KSR-F400_Feeder_Q8Disconnector.KsnPage"));
    EXPECT_TRUE(logic.IsApplyEnabled());
    EXPECT_EQ(logic.GetName(), "KSR-F400_Feeder_Q8Disconnector");
    EXPECT_TRUE(logic.NeedsDifferences(typeChanged));
    EXPECT_TRUE(typeChanged);
    const auto rows = logic.GetDifferenceRows();
    // The rows cover the three switchgear, not just the changed one; the last differs in its type
    // and keeps its name.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].type, "Disconnector");
    EXPECT_EQ(rows[2].oldType, "Earthing switch");
    EXPECT_EQ(rows[2].name, rows[2].oldName);

    // One entry more, or no common ref, opens the dialog without a type change.
    std::vector<dt_page_element> current(2);
    // One ref with and one without the leading "/", so that the lists below can differ from it in
    // nothing but the slash.
    current[0].element.ref = "/Ctrl_Q1";
    current[1].element.ref = "Ctrl_Q0";
    std::vector<dt_page_element> more = current;
    more.emplace_back().element.ref = "Ctrl_Q8";
    EXPECT_TRUE(CEditFileParameterLogic::CheckSwitchgearChanges(more, current, typeChanged));
    EXPECT_FALSE(typeChanged);
    // The same two names with the slash on the other one. The comparison takes the ref text as it
    // is, so none of them matches.
    std::vector<dt_page_element> other(2);
    other[0].element.ref = "Ctrl_Q1";
    other[1].element.ref = "/Ctrl_Q0";
    EXPECT_TRUE(CEditFileParameterLogic::CheckSwitchgearChanges(other, current, typeChanged));
    EXPECT_TRUE(CEditFileParameterLogic::CheckSwitchgearChanges({}, current, typeChanged));
    EXPECT_FALSE(CEditFileParameterLogic::CheckSwitchgearChanges(current, current, typeChanged));
}

TEST_F(SingleLineTest, BadPageFilesKeepApplyDisabled)
{
    CTempFolder folder("single-line");
    const std::string page = ReadFile(SINGLE_LINE + "KSR-F400_Feeder.slvp");
    WriteFile(folder.Get() / "plain.KsnPage", page);
    WritePageFile(folder.Get() / "other.KsnPage", "Other.xml", page, "Other.xml", page);
    std::string damaged = page;
    // The replacement has as many letters as the original, so the length stays and only the
    // checksum is off. The sample must contain "Feeder breaker"; otherwise replace throws.
    damaged.replace(damaged.find("Feeder breaker"), 6, "Fooder");
    WritePageFile(folder.Get() / "digest.KsnPage", "Slvp.xml", damaged, "Slvp.xml", page);
    // A page whose own checksum line no longer fits its text: read, but it does not decode.
    WritePageFile(folder.Get() / "checksum.KsnPage", "Slvp.xml", damaged, "Slvp.xml", damaged);
    WriteZip(folder.Get() / "nometa.KsnPage", {{"Slvp.xml", page}});
    WriteFile(folder.Get() / "empty.KsnPage", "");
    struct Case
    {
        const char* file;
        bool read;
    };
    // Only the checksum file counts as read: its container is in order and the error lies in the
    // page inside. The others fail before that, for example by a missing archive, an entry of
    // another name or a wrong digest.
    const Case cases[] = {{"plain.KsnPage", false},  {"other.KsnPage", false},  {"checksum.KsnPage", true},
                          {"digest.KsnPage", false}, {"nometa.KsnPage", false}, {"empty.KsnPage", false},
                          {"missing.KsnPage", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        CEditFileParameterLogic logic(m_Host, true);
        logic.Open();
        // A good page comes first, so the failure afterwards has to take back a loaded state and
        // an enabled Apply.
        ASSERT_TRUE(logic.ChooseFile(SINGLE_LINE + "KSR-F400_Feeder.KsnPage"));
        EXPECT_EQ(logic.ChooseFile(folder.Get() / c.file), c.read);
        EXPECT_FALSE(logic.IsApplyEnabled());
        EXPECT_FALSE(logic.IsLoaded());
        EXPECT_TRUE(logic.ShowsErrorSigns());
        EXPECT_FALSE(logic.GetErrorText().empty());
        EXPECT_EQ(logic.GetErrorLine(), "Invalid Single-line Diagram File!");
        EXPECT_TRUE(logic.GetSwitchgearRows().empty() || c.read);
        // The page chosen before stays what Apply would store.
        EXPECT_EQ(logic.GetName(), "KSR-F400_Feeder");
        // The shown name follows the file that failed, "plain" for plain.KsnPage, although the
        // stored name does not.
        EXPECT_EQ(logic.GetShownName(), std::filesystem::path(c.file).stem().string());
        if (!c.read)
        {
            EXPECT_NE(logic.GetErrorText().find("Generic Container"), std::string::npos)
                << logic.GetErrorText();
        }
    }
}

TEST_F(SingleLineTest, ApplyStoresThePageAndWritesTheParameter)
{
    const std::string root = m_Model.GetMenuTreeRoot();
    DialogsFixture::CFakeValueList list(m_Model, "");
    // The single-line parameter as the only row.
    dt_parameter_info row;
    row.valuePath = "/root/MDM/Dev/Settings/SlvpFile";
    row.defaultValue = "KSR-F400_Feeder";
    list.rows = {row};
    list.selected = 0;
    // The refusal has to come first: host and list are shared by both passes, and after the
    // accepted one the edited name would no longer be empty.
    for (const MessageAnswer answer : {MessageAnswer::no, MessageAnswer::yes})
    {
        CRecordingMessagePresenter messages;
        // Queued before Apply, which asks its yes/no question while it runs.
        messages.QueueAnswer(answer);
        CEditFileParameterLogic logic(m_Host, true);
        logic.Open();
        ASSERT_TRUE(logic.ChooseFile(SINGLE_LINE + "KSR-F400_Feeder_Q8Disconnector.KsnPage"));
        const bool applied = logic.Apply(list);
        EXPECT_EQ(applied, answer == MessageAnswer::yes);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::yes_no);
        if (!applied)
        {
            EXPECT_TRUE(m_Host.editedName.empty());
            EXPECT_TRUE(list.updatedRows.empty());
            continue;
        }
        EXPECT_EQ(m_Host.editedName, "KSR-F400_Feeder_Q8Disconnector");
        // What is stored is the page's XML text taken out of the container, not the archive.
        EXPECT_EQ(m_Host.editedText.substr(0, 5), "<?xml");
        EXPECT_EQ(m_Host.modifiedMarks, 1);
        EXPECT_EQ(list.updatedRows, std::vector<int>{0});
        // The row shows the default text, which is the page's name.
        EXPECT_EQ(list.rows[0].value, "KSR-F400_Feeder");
        // The row counts as changed although the text it shows equals its default value.
        EXPECT_TRUE(list.rows[0].changed);
    }
}
