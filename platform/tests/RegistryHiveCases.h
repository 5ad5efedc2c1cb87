/*
 * Builds registry hive XML as plain strings, so that callers can feed a reader without keeping
 * sample files. The sound hive goes the real way, from recorded changes through a tree to its XML,
 * while the damaged ones are written by hand because they must break the format. The functions are
 * inline, share no state and build their result anew on each call.
 */
#pragma once

// Settings hives for the tests and the fuzzer: a sound hive of every value type with awkward texts,
// and a table of damaged files that a read must keep aside.

#include "platform/RegistryChanges.h"
#include "platform/RegistryTree.h"

#include <string>
#include <vector>

namespace RegistryHiveCases
{

// The bytes are a std::string rather than a C string because one of the cases contains null
// characters.
struct dt_damaged_hive
{
    const char* what;
    std::string bytes;
};

// A hive of every value type, with texts that need escaping and characters beyond the basic plane.
inline std::string Sound()
{
    const std::string key = "Software\\Vok\\Kestrion\\Omnivel\\Settings";
    const std::string awkward =
        "tab\there, line\nfeed, return\r, <tag> & \"quote\" 'apostrophe'  \u00c4\u20ac\U0001d11e ";
    CRegistryChanges changes;
    changes.SetString(key, "Awkward", awkward);
    changes.SetString(key, "Empty", "");
    changes.SetDword(key, "Largest", 4294967295u);
    changes.SetBinary(key, "Bytes", {0x00, 0x7f, 0x80, 0xff});
    changes.SetMultiString(key, "Lines", {"first", awkward, ""});
    changes.CreateKey("Software\\Vok\\Empty Key");
    CRegistryTree tree;
    changes.ApplyTo(tree);
    return tree.ToXml();
}

// Puts the given number of keys inside one another: a depth of 2 gives two opening tags, then two
// closing ones. The XML is well formed, so a reader can object to nothing but the depth.
inline std::string Nested(int depth)
{
    std::string text = "<registry>";
    for (int level = 0; level < depth; ++level)
        text += "<key name=\"k\">";
    for (int level = 0; level < depth; ++level)
        text += "</key>";
    return text + "</registry>";
}

inline std::vector<dt_damaged_hive> Damaged()
{
    // Type and data go into the XML unescaped, so "&#1;" reaches the parser as a character
    // reference and the raw bytes FF FE stay as they are.
    const auto valueOf = [](const std::string& type, const std::string& data)
    {
        return "<registry><key name=\"Software\"><value name=\"v\" type=\"" + type + "\" data=\"" + data +
               "\"/></key></registry>";
    };
    // The ELF case needs its explicit length of 10, since its three trailing nulls would otherwise
    // end the string early. 4294967296 is one more than 32 bits can hold.
    return {
        {"empty file", ""},
        {"truncated", "<?xml version=\"1.0\"?>\n<registry>\n\t<key name=\"Software\">\n\t\t<val"},
        {"no XML at all", std::string("\x7f"
                                      "ELF\x02\x01\x01\0\0\0",
                                      10)},
        {"another root", "<settings><key name=\"a\"/></settings>"},
        {"unknown element", "<registry><folder name=\"a\"/></registry>"},
        {"key without name", "<registry><key/></registry>"},
        {"key name with a backslash", "<registry><key name=\"a\\b\"/></registry>"},
        {"unknown type", valueOf("qword", "1")},
        {"number too large", valueOf("dword", "4294967296")},
        {"negative number", valueOf("dword", "-1")},
        {"number with text", valueOf("dword", "12ab")},
        {"odd hex", valueOf("binary", "abc")},
        {"not hex", valueOf("binary", "zz")},
        {"control character", valueOf("string", "&#1;")},
        {"invalid UTF-8", valueOf("string", "\xff\xfe")},
        {"multi-string with other content",
         "<registry><value name=\"m\" type=\"multi-string\"><x/></value></registry>"},
        {"nested too deep", Nested(static_cast<int>(CRegistryTree::MAX_DEPTH) + 2)},
    };
}

} // namespace RegistryHiveCases
