/*
 * Checks the blocks by which a parameter's value changes attributes, defaults or values of other
 * parameters, and how such changes cascade into the targets' own blocks. Most tests patch a
 * template model by text replacement, load it and read the outcome by path, because loading
 * already evaluates the blocks. Tests on stored values also generate a parameter document. Several
 * reset a result by hand before evaluating again, so that what loading left behind cannot pass for
 * a new effect. The last groups cover cycles, very long chains and the search for a set number.
 */
#include "datamodel/CDataModelDependency.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/Log.h"

#include "ModelFixture.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

namespace fs = std::filesystem;
using ModelFixture::Checksummed;
using ModelFixture::Load;
using ModelFixture::Replace;

// One owner with one check block that shows or hides a target; OWNER, CHECK and WITH are replaced.
constexpr std::string_view SINGLE_BLOCK = R"(<?xml version="1.0" encoding="UTF-8"?>
<root device="D" versionContent="1" multiSets="2" versionSyntax="9">
	<M type="sectionMDM">
		<Dev type="mdmDevice"/>
		<F type="mdm" installed="true" licenced="true">
			<S type="sectionSingleSet" based="paraSet" setNo="0">
				<Owner type="float" default="OWNER" min="0" max="10">
					<Chk type="dependents" check="CHECK" with="WITH">
						<Then type="then">
							<A attRef="M/F/S/Target@view" set="shown"/>
						</Then>
						<Else type="else">
							<A attRef="M/F/S/Target@view" set="hidden"/>
						</Else>
					</Chk>
				</Owner>
				<Target type="float" default="1" min="0" max="5.00" view="initial"/>
			</S>
		</F>
		<Menu mode="menuTree">
			<Top type="root"/>
		</Menu>
	</M>
</root>
)";

// Opens the protected parameter document to the tests. Without a document the accessors return an
// empty text or an empty node.
class TestModel : public CDataModelToHMI
{
public:
    std::string DocumentText() const
    {
        return m_pParameterDocument ? pug::serialize(*m_pParameterDocument) : "";
    }
    pug::xml_node ParameterDocumentNode() const
    {
        return m_pParameterDocument ? pug::xml_node(*m_pParameterDocument) : pug::xml_node();
    }
    // A pug::xml_node is a light handle, not a copy, so tests change the stored value by writing
    // through the returned node.
    pug::xml_node ParameterElement(std::string_view path) const
    {
        return m_pParameterDocument ? pug::first_element_by_path(*m_pParameterDocument, path)
                                    : pug::xml_node();
    }
};

// The owner's value is the left operand and with the right one: check "gt", with "4" and owner "5"
// asks whether 5 > 4. The view tells which branch ran: "shown" for then, "hidden" for else, and
// "initial" when neither did.
struct OperatorCase
{
    const char* check;
    const char* with;
    const char* owner;
    const char* view;
};

TEST(CheckBlocks, EachOperatorDecidesBetweenThenAndElse)
{
    const OperatorCase cases[] = {
        {"eq", "1.0", "1.0", "shown"},   {"eq", "1", "1.0", "hidden"}, // texts, not numbers
        {"ge", "1", "1.0", "shown"},     {"gt", "4", "5", "shown"},     {"gt", "4", "4", "hidden"},
        {"ge", "4", "4", "shown"},       {"ge", "4", "3.99", "hidden"}, {"lt", "4", "3", "shown"},
        {"lt", "4", "4", "hidden"},      {"le", "4", "4", "shown"},     {"le", "4", "4.5", "hidden"},
        {"le", "-1e1", "-12", "shown"},  {"ge", "0", "abc", "shown"},   // no leading number reads as 0
        {"gt", "5", "1e-400", "hidden"}, {"gt", "5", "1e400", "shown"}, // underflow is 0, overflow infinite
        {"gt", "0", "+2.5x", "shown"},   {"gt", "0", " 2", "initial"},  // the value ends at its first blank
        {"EQ", "1", "1", "hidden"},                                     // unknown operators never hold
        {"eq", "4", "4 ", "shown"},                                     // one trailing blank: not adaptive
        {"eq", "4", "4 5", "initial"}, // adaptive values change no model attribute
        {"eq", "4", "", "initial"},    // an empty value is not evaluated
        {"", "4", "4", "initial"},     // a block without operator does nothing
    };
    for (const OperatorCase& c : cases)
    {
        std::string text = Replace(std::string(SINGLE_BLOCK), "OWNER", c.owner);
        text = Replace(text, "CHECK", c.check);
        text = Replace(text, "WITH", c.with);
        CDataModelToHMI model;
        ASSERT_TRUE(Load(model, text));
        // No separate evaluation is needed, as loading the model has already run the block.
        EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/Target", "view"), c.view)
            << c.owner << " " << c.check << " " << c.with;
    }
}

// One replacement in a model whose condition holds; an empty from leaves the model as it is.
struct StructureCase
{
    const char* name;
    const char* from;
    const char* to;
    const char* view;
};

TEST(CheckBlocks, OnlyBlocksInEnabledModulesAndWellFormedBranchesApply)
{
    // The owner's value 3 equals 3, so the then branch is due. In the cases below "shown" means
    // the block ran and "initial" that it was skipped or had no effect.
    const std::string holds =
        Replace(Replace(Replace(std::string(SINGLE_BLOCK), "OWNER", "3"), "CHECK", "eq"), "WITH", "3");
    // Only the text "false" switches a module off; "no" still counts as installed. An action sets
    // attributes the target already has, so "colour" is not created and view keeps its value.
    const StructureCase cases[] = {
        {"as written", "", "", "shown"},
        {"module not licenced", "licenced=\"true\"", "licenced=\"false\"", "initial"},
        {"module not installed", "installed=\"true\"", "installed=\"false\"", "initial"},
        {"module state other than false", "installed=\"true\"", "installed=\"no\"", "shown"},
        {"outside any module", "type=\"mdm\"", "type=\"folder\"", "initial"},
        {"then not the first child", "<Then type=\"then\">", "<Then type=\"other\">", "initial"},
        {"type-code block at load", "type=\"dependents\"", "type=\"typeCodeDependents\"", "shown"},
        {"path with a slash before the at", "M/F/S/Target@view\" set=\"shown",
         "M/F/S/Target/@view\" set=\"shown", "shown"},
        {"attribute the element lacks", "M/F/S/Target@view\" set=\"shown",
         "M/F/S/Target@colour\" set=\"shown", "initial"},
    };
    for (const StructureCase& c : cases)
    {
        CDataModelToHMI model;
        // Testing the first character keeps an empty search text away from Replace.
        ASSERT_TRUE(Load(model, *c.from ? Replace(holds, c.from, c.to) : holds)) << c.name;
        EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/Target", "view"), c.view) << c.name;
    }

    // The else branch must be the second child node.
    const std::string fails = Replace(holds, "with=\"3\"", "with=\"4\"");
    CDataModelToHMI model;
    // The then branch is closed at once and stays the first child, while Pad and Later push Else
    // to fourth place. With Pad as the second child there is no else branch to run, and view stays
    // "initial".
    ASSERT_TRUE(
        Load(model, Replace(Replace(fails, "<Then type=\"then\">", "<Then type=\"then\"/><Pad/><Later>"),
                            "</Then>", "</Later>")));
    EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/Target", "view"), "initial");
    EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/Target", "colour"), "");
}

TEST(CheckBlocks, TypeCodeBlocksRunOnlyWhenIncluded)
{
    const std::string text = Replace(
        Replace(Replace(Replace(std::string(SINGLE_BLOCK), "OWNER", "3"), "CHECK", "eq"), "WITH", "3"),
        "type=\"dependents\"", "type=\"typeCodeDependents\"");
    TestModel model;
    ASSERT_TRUE(Load(model, text));
    pug::xml_node target = model.GetModelRoot().first_element_by_path("M/F/S/Target");
    // Loading has already run the type-code block and set "shown". Without this reset the next
    // check could not tell whether ApplyDependencies(false) left the block out.
    target.attribute("view").set_value("initial");
    model.ApplyDependencies(false);
    EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/Target", "view"), "initial");
    model.ApplyDependencies(true);
    EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/Target", "view"), "shown");
}

TEST(CheckBlocks, MaximumChangeKeepsTheFloatMaximumWithoutDocument)
{
    const std::string holds =
        Replace(Replace(Replace(std::string(SINGLE_BLOCK), "OWNER", "3"), "CHECK", "eq"), "WITH", "3");
    // Turns the then action into one that changes the maximum of Target from 5.00 to 8.50.
    const std::string toMax = Replace(holds, "Target@view\" set=\"shown", "Target@max\" set=\"8.50");
    {
        // The old maximum is saved in _MaxDefaultFloat before it is overwritten.
        CDataModelToHMI model;
        ASSERT_TRUE(Load(model, toMax));
        EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/Target", "max"), "8.50");
        EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/Target", "_MaxDefaultFloat"), "5.00");
    }
    {
        // A _MaxDefaultFloat that is already present is kept: it stays 7.0 and does not become 5.
        CDataModelToHMI model;
        ASSERT_TRUE(Load(model, Replace(toMax, "max=\"5.00\"", "max=\"5\" _MaxDefaultFloat=\"7.0\"")));
        EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/Target", "max"), "8.50");
        EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/Target", "_MaxDefaultFloat"), "7.0");
    }
}

TEST(CheckBlocks, ValueActionWithoutDocumentSetsTheDefaultWithoutCascade)
{
    std::string text =
        Replace(Replace(Replace(std::string(SINGLE_BLOCK), "OWNER", "3"), "CHECK", "eq"), "WITH", "3");
    // A valueRef action sets a parameter's value. As there is no document to hold it, the model's
    // default changes instead.
    text = Replace(text, "<A attRef=\"M/F/S/Target@view\" set=\"shown\"/>",
                   "<A valueRef=\"M/F/S/Target\" set=\"4\"/>");
    // The target comes first, so only a cascade would run its block with the new default and hide
    // the third element.
    text =
        Replace(text, "<Target type=\"float\" default=\"1\" min=\"0\" max=\"5.00\" view=\"initial\"/>", "");
    // Puts Target back in front of Owner, this time with a block of its own that would hide Third
    // when Target is 4.
    text =
        Replace(text, "<Owner ",
                "<Target type=\"float\" default=\"1\" view=\"initial\"><C type=\"dependents\" check=\"eq\" "
                "with=\"4\"><T type=\"then\"><A attRef=\"M/F/S/Third@view\" set=\"hidden\"/></T></C></Target>"
                "<Third view=\"initial\"/><Owner ");
    CDataModelToHMI model;
    ASSERT_TRUE(Load(model, text));
    EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/Target", "default"), "4");
    // At Target's own turn its default was still 1, so its block did nothing. Owner set the 4
    // afterwards, and nothing went back to Target's block.
    EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/Third", "view"), "initial");
}

// Two single-set parameters with a block each and a third that shows the end of a cascade.
constexpr std::string_view CASCADE = R"(<?xml version="1.0" encoding="UTF-8"?>
<root device="D" versionContent="1" multiSets="2" versionSyntax="9">
	<M type="sectionMDM">
		<Dev type="mdmDevice"/>
		<F type="mdm" installed="true" licenced="true">
			<S type="sectionSingleSet" based="paraSet" setNo="0">
				<A type="selection" default="on">
					<Chk type="dependents" check="eq" with="on">
						<Then type="then">
							<Set valueRef="M/F/S/B" set="on"/>
						</Then>
					</Chk>
				</A>
				<B type="selection" default="off">
					<Chk type="dependents" check="eq" with="on">
						<Then type="then">
							<Show attRef="M/F/S/C@view" set="visible"/>
							<BACK/>
						</Then>
						<Else type="else">
							<Show attRef="M/F/S/C@view" set="hidden"/>
						</Else>
					</Chk>
				</B>
				<C type="float" default="1" view="initial"/>
			</S>
		</F>
		<Menu mode="menuTree">
			<Top type="root"/>
		</Menu>
	</M>
</root>
)";

// Overlapping matches count as well, since the search goes on one character after the last start:
// "aa" is found twice in "aaa".
std::size_t Count(std::string_view text, std::string_view what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(CheckBlocks, ValueActionCascadesIntoTheTargetsBlocks)
{
    TestModel model;
    ASSERT_TRUE(Load(model, CASCADE));
    ASSERT_TRUE(model.GenerateParameterFile("test", "20240101 00:00:00", 1));
    // The value is the text node below the element, hence first_child. Both this value and the
    // view below go back to the state before the cascade, because loading and generating may
    // already have run it.
    model.ParameterElement("/root/M/F/S/B").first_child().set_value("off");
    model.GetModelRoot().first_element_by_path("M/F/S/C").attribute("view").set_value("initial");

    const pug::xml_node owner = model.GetModelRoot().first_element_by_path("M/F/S/A");
    // Evaluates a single owner instead of the whole model, so any change below comes from the
    // blocks of A and what they set off.
    CDataModelDependency walker(&model, model.GetModelDocumentNode(), model.ParameterDocumentNode(), owner,
                                1);
    // "off" does not meet the condition of A, and its block has no else branch, so B and C must
    // stay as they are. This has to come before the "on" call, which changes both.
    walker.EvaluateValue(owner, "off", "0", false, 1);
    EXPECT_EQ(model.ParameterElement("/root/M/F/S/B").text().get(), std::string("off"));
    EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/C", "view"), "initial");
    // A sets B to "on", and that change runs the block of B, which makes C visible. A direct
    // change of B without the cascade would leave the view at "initial".
    walker.EvaluateValue(owner, "on", "0", false, 1);
    EXPECT_EQ(model.ParameterElement("/root/M/F/S/B").text().get(), std::string("on"));
    EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/C", "view"), "visible");
}

TEST(CheckBlocks, DefaultActionSetsTheValueOfANewDocumentOnly)
{
    const std::string text = Replace(std::string(CASCADE), "<Set valueRef=\"M/F/S/B\" set=\"on\"/>",
                                     "<Set attRef=\"M/F/S/C@default\" set=\"7\"/>");
    // The origin is passed on when the document is generated; 0 stands for a new document, the
    // only kind whose values a default action may change.
    for (const std::uint32_t origin : {0u, 1u, 2u})
    {
        TestModel model;
        ASSERT_TRUE(Load(model, text));
        // Evaluated at loading without a document, the action changed the model's default.
        EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/C", "default"), "7");
        ASSERT_TRUE(model.GenerateParameterFile("test", "20240101 00:00:00", origin));
        // Sets the value to 1 so that a 7 found afterwards can only come from the evaluation, not
        // from the default the document was generated with.
        model.ParameterElement("/root/M/F/S/C").first_child().set_value("1");
        model.ApplyDependencies(false);
        EXPECT_EQ(model.ParameterElement("/root/M/F/S/C").text().get(), std::string(origin == 0 ? "7" : "1"))
            << origin;
    }
}

// The back action replaces <BACK/> in the block of B and sets A again, which closes the loop.
struct CycleCase
{
    const char* name;
    const char* back;
    std::uint32_t origin;
};

TEST(CheckBlocks, BlocksThatSetEachOtherStopAndReportTheCycleOnce)
{
    const CTempFolder temp("check-block-cycle");
    const fs::path log = temp.Path("cycle.log");
    const CycleCase cases[] = {
        {"by value", "<Back valueRef=\"M/F/S/A\" set=\"on\"/>", 1},
        {"by default of a new document", "<Back attRef=\"M/F/S/A@default\" set=\"on\"/>", 0},
    };
    for (const CycleCase& c : cases)
    {
        std::string text = Replace(std::string(CASCADE), "<BACK/>", c.back);
        // Makes the step from A to B a default action too, so that both halves of the loop work
        // through defaults of the new document.
        if (c.origin == 0)
            text = Replace(text, "<Set valueRef=\"M/F/S/B\" set=\"on\"/>",
                           "<Set attRef=\"M/F/S/B@default\" set=\"on\"/>");
        // Starts each case without an old log, so the counts below belong to this case alone.
        fs::remove(log);
        ASSERT_TRUE(Log::Init(log));
        TestModel model;
        ASSERT_TRUE(Load(model, text)) << c.name;
        ASSERT_TRUE(model.GenerateParameterFile("test", "20240101 00:00:00", c.origin));
        // Evaluated twice over the same document, to see that the number of reports stays fixed
        // when the cycle is met again.
        model.ApplyDependencies(false);
        model.ApplyDependencies(false);
        Log::Shutdown();
        const std::string written = ReadFile(log);
        // The two counts agree, so the cycle reports leave no room for any other error in the log.
        EXPECT_EQ(Count(written, "ERROR"), 2u) << c.name << "\n" << written;
        EXPECT_EQ(Count(written, "in a cycle, stopped at /root/M/F/S/"), 2u) << c.name << "\n" << written;
        // Stopping the cycle does not undo the steps before it: B is set and its block has shown
        // C.
        EXPECT_EQ(model.ParameterElement("/root/M/F/S/B").text().get(), std::string("on")) << c.name;
        EXPECT_EQ(model.GetAttributeOfPath("/root/M/F/S/C", "view"), "visible") << c.name;
    }
}

TEST(CheckBlocks, ALongChainIsCutOffInsteadOfExhaustingTheStack)
{
    // P0 sets P1, P1 sets P2 and so on: every step is a cascade inside the one before.
    const int length = CDataModelDependency::MAX_CASCADE_DEPTH + 8;
    std::string parameters;
    for (int i = 0; i < length; ++i)
    {
        // Each parameter has the default 1 and a block that holds for 1, so all conditions are met
        // from the start and only the depth limit can end a cascade.
        const std::string name = "P" + std::to_string(i);
        parameters += "<" + name +
                      " type=\"integer\" default=\"1\"><C type=\"dependents\" check=\"eq\" with=\"1\">"
                      "<T type=\"then\"><A valueRef=\"M/F/S/P" +
                      std::to_string(i + 1) + "\" set=\"1\"/></T></C></" + name + ">";
    }
    // The last parameter has no block and starts at 0, so it shows whether the 1 arrived.
    parameters += "<P" + std::to_string(length) + " type=\"integer\" default=\"0\"/>";
    const std::string cascade(CASCADE);
    // Replaces everything from the element A up to the end of the section with the generated chain
    // and keeps the frame around it.
    const std::size_t begin = cascade.find("<A type");
    const std::size_t end = cascade.find("</S>");
    TestModel model;
    ASSERT_TRUE(Load(model, cascade.substr(0, begin) + parameters + cascade.substr(end)));
    ASSERT_TRUE(model.GenerateParameterFile("test", "20240101 00:00:00", 1));
    model.ParameterElement("/root/M/F/S/P" + std::to_string(length)).first_child().set_value("0");
    model.ApplyDependencies(false);
    // The end is still reached although the cascade from P0 is cut off: the later parameters hold
    // 1 as well, so their blocks pass it on when their own turn comes.
    EXPECT_EQ(model.ParameterElement("/root/M/F/S/P" + std::to_string(length)).text().get(),
              std::string("1"));
}

TEST(CheckBlocks, SetNumberStringWalksUpAndFallsBackToZero)
{
    pug::xml_document document;
    ASSERT_TRUE(pug::parse(
        document,
        "<?xml version=\"1.0\"?>\n<a><b setNo=\"3\"><c><d/></c></b><e setNo=\"\"><f/></e><g/></a>\n"));
    // The parsed document keeps the XML declaration as its first node, so the element a is the one
    // after it.
    const pug::xml_node root = document.first_child().next_sibling();
    // Neither d nor c has a setNo, so the search climbs to b and finds 3.
    EXPECT_EQ(CDataModelDependency::GetSetNumberString(root.first_element_by_path("b/c/d")), "3");
    // An attribute that is present but empty also ends the search. The result is then the empty
    // text, while "0" is returned only when no element up to the root has a setNo.
    EXPECT_EQ(CDataModelDependency::GetSetNumberString(root.first_element_by_path("e/f")), "");
    EXPECT_EQ(CDataModelDependency::GetSetNumberString(root.child("g")), "0");
}

} // namespace
