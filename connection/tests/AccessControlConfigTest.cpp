// The access-control configuration read from texts that python wrote with its own digests.
#include "connection/CAccessControlConfig.h"

#include "AccessControlConfigFiles.h"
#include "RelaySimFixture.h"

#include <gtest/gtest.h>

namespace
{

const std::string CHECKSUM = "Missing or invalid checksum!";

std::string SyntaxMessage(const std::string& value)
{
    return "Syntax format '" + value +
           "' not supported.\r\nPlease update the application which supports this syntax format.";
}

std::vector<std::string> Names(const std::vector<AccessControlEntry>& entries)
{
    std::vector<std::string> names;
    for (const AccessControlEntry& entry : entries)
        names.push_back(entry.name);
    return names;
}

class AccessControlConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Files.Written());
        ASSERT_TRUE(m_Sample.Loaded());
    }
    // A configuration of the case loaded with the sample relay's model.
    std::unique_ptr<CAccessControlConfig> Load(const std::string& name)
    {
        auto config = std::make_unique<CAccessControlConfig>(&m_Sample.Model());
        EXPECT_TRUE(config->Load(m_Files.Text(name))) << name << ": " << config->GetLoadResult().error;
        return config;
    }

    CAccessControlConfigFiles m_Files;
    CSampleRelayModel m_Sample;
};

} // namespace

// Every check of the load in its order, each failure with its own message or none.
TEST_F(AccessControlConfig, LoadChecksTheTailTheRootAndTheSyntaxVersion)
{
    struct Case
    {
        const char* name;
        bool ok;
        std::string error;
    };
    const Case cases[] = {
        {"plain", true, ""},
        {"manager", true, ""},
        {"wrong_length_value", true, ""}, // the LENGTH value is not checked
        {"any_root_name", true, ""},
        {"upper_case_digest", false, CHECKSUM},
        {"digest_of_other_text", false, CHECKSUM},
        {"no_checksum_comment", false, CHECKSUM},
        {"no_tail_at_all", false, CHECKSUM},
        {"short_text", false, CHECKSUM},
        {"empty_text", false, CHECKSUM},
        {"not_well_formed", false, ""},
        // Anything before the root shifts it: the second node is no longer the root.
        {"comment_before_root", false, ""},
        {"pi_before_root", false, ""},
        {"root_type_other_case", false, ""},
        {"root_type_missing", false, ""},
        {"syntax_01", true, ""},
        {"syntax_1x", true, ""},
        {"syntax_2", false, SyntaxMessage("2")},
        {"syntax_0", false, SyntaxMessage("0")},
        {"syntax_abc", false, SyntaxMessage("abc")},
        {"syntax_empty", false, ""},
        {"syntax_missing", false, ""},
        {"no_entries", false, ""},
        {"no_assignments", true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CAccessControlConfig config(&m_Sample.Model());
        EXPECT_EQ(config.Load(m_Files.Text(c.name)), c.ok);
        EXPECT_EQ(config.GetLoadResult().ok, c.ok);
        EXPECT_EQ(config.GetLoadResult().error, c.error);
    }
}

TEST_F(AccessControlConfig, EntriesAndAssignmentsAreReadInDocumentOrder)
{
    const auto config = Load("manager");
    const std::vector<AccessControlEntry>& entries = config->GetEntries();
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"L1", "L2", "L3", "Hidden", "L5", "Top", "Connection",
                                                        "PW_COMMUNICATION2", "LocalOnly"}));
    const AccessControlEntry l2{
        "level", "2", "A", "L2", "Protection engineer", "Device/AccessLevels/Engineer", "true", "", ""};
    EXPECT_EQ(entries[1], l2);
    const AccessControlEntry connection{
        "password", "",     "",     "Connection", "Connection password", "Device/AccessLevels/Connection",
        "",         "true", "false"};
    EXPECT_EQ(entries[6], connection);
    // A path the model does not hold gets the model's placeholder.
    EXPECT_EQ(entries[4].text, "[Supervisor]");
    EXPECT_EQ(config->GetAssignments(), (std::vector<AccessAssignment>{{"hmiDateTime", "L1"},
                                                                       {"hmiTcpIpConfig", "L3"},
                                                                       {"hmiIEC61850", "Unknown"},
                                                                       {"hmiScada", "Connection"},
                                                                       {"hmiDisturbanceRecorder", ""},
                                                                       {"hmiDateTime", "L2"}}));

    // Several containers append; only the type attribute says what an element is.
    const auto containers = Load("containers");
    EXPECT_EQ(Names(containers->GetEntries()), (std::vector<std::string>{"Operator", "Engineer", "Badge"}));
    const AccessControlEntry badge{"token", "", "", "Badge", "Operator", "Device/AccessLevels/Operator",
                                   "",      "", ""};
    EXPECT_EQ(containers->GetEntries()[2], badge);
    EXPECT_EQ(containers->GetAssignments(),
              (std::vector<AccessAssignment>{
                  {"hmiDateTime", "Operator"}, {"hmiTcpIpConfig", "Engineer"}, {"hmiIEC61850", "Engineer"}}));

    const auto missing = Load("missing_al");
    EXPECT_EQ(missing->GetAssignments(),
              (std::vector<AccessAssignment>{{"hmiDateTime", ""}, {"", "Operator"}, {"", ""}}));
    EXPECT_TRUE(Load("no_assignments")->GetAssignments().empty());

    // No reference, no text; a reference to nothing, the placeholder.
    const auto texts = Load("missing_text_ref");
    EXPECT_EQ(texts->GetEntries()[0].text, "");
    EXPECT_EQ(texts->GetEntries()[0].textRef, "");
    EXPECT_EQ(texts->GetEntries()[1].text, "[Nowhere]");

    // Without a model no text is resolved.
    CAccessControlConfig withoutModel(nullptr);
    ASSERT_TRUE(withoutModel.Load(m_Files.Text("manager")));
    EXPECT_EQ(withoutModel.GetEntries()[0].text, "");
    EXPECT_EQ(withoutModel.GetEntries()[0].textRef, "Device/AccessLevels/Operator");
}

TEST_F(AccessControlConfig, TheTopLevelAndTheLookups)
{
    const auto manager = Load("manager");
    EXPECT_EQ(manager->GetTopShownLevel().name, "Top");
    // The first of equal top numbers; a higher level that is not shown does not count.
    EXPECT_EQ(Load("equal_top_levels")->GetTopShownLevel().name, "First");
    // Levels numbered 0 or below, or not numbered, are never the top level.
    const auto zero = Load("level_zero");
    EXPECT_EQ(zero->GetTopShownLevel(), AccessControlEntry());
    EXPECT_EQ(zero->GetLevelNumber("Negative"), -2);
    EXPECT_EQ(zero->GetLevelNumber("NoNumber"), 0);

    // A password entry is not shown, but its text and number are found.
    const auto passwords = Load("password_entry");
    EXPECT_EQ(passwords->FindShownLevel("Connection"), AccessControlEntry());
    EXPECT_EQ(passwords->GetLevelText("Connection"), "Connection password");
    EXPECT_EQ(passwords->GetLevelNumber("Connection"), 0);
    EXPECT_EQ(passwords->FindShownLevel("Operator").level, "1");
    EXPECT_EQ(passwords->GetLevelNumber("Operator"), 1);
    EXPECT_EQ(passwords->GetLevelNumber("Nobody"), -1);
    EXPECT_EQ(passwords->GetLevelText("Nobody"), "");

    // A level that is not shown is not found as shown, but has its text.
    EXPECT_EQ(manager->FindShownLevel("Hidden"), AccessControlEntry());
    EXPECT_EQ(manager->GetLevelText("Hidden"), "Administrator");
    EXPECT_EQ(manager->FindShownLevel("l1"), AccessControlEntry());
}

TEST_F(AccessControlConfig, AttributesAndTheChecksumComment)
{
    pug::xml_document document;
    ASSERT_TRUE(pug::parse(document, R"(<r a="x" empty=""/>)"));
    CAccessControlConfig config(nullptr);
    std::string value = "before";
    EXPECT_TRUE(config.GetAttributeValue(document.first_child(), "a", value));
    EXPECT_EQ(value, "x");
    EXPECT_FALSE(config.GetAttributeValue(document.first_child(), "empty", value));
    EXPECT_EQ(value, "");
    value = "before";
    EXPECT_FALSE(config.GetAttributeValue(document.first_child(), "missing", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(config.GetAttributeValue(pug::xml_node(), "a", value));

    struct Case
    {
        const char* comment;
        const char* digest;
    };
    const Case cases[] = {
        {"<!--CHECKSUM:abc LENGTH:00000001-->", "abc"},
        // The first colon is the one of LENGTH: the digest would begin after its own end.
        {"<!--abc LENGTH:1-->", ""},
        {"<!--x:abc LENGTH:1-->", "abc"},
        {"<!--CHECKSUM:abc-->", ""},
        {"<!--CHECKSUM: LENGTH:1-->", ""},
        {"<!---->", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.comment);
        pug::xml_document comment;
        ASSERT_TRUE(pug::parse(comment, std::string("<r/>") + c.comment));
        EXPECT_EQ(CAccessControlConfig::GetChecksumText(comment.first_child().next_sibling()), c.digest);
    }
    EXPECT_EQ(CAccessControlConfig::GetChecksumText(pug::xml_node()), "");
    EXPECT_EQ(CAccessControlConfig::CalcChecksum("abc", 3), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(CAccessControlConfig::CalcChecksum("abc", 0), std::string(32, ' '));
}
