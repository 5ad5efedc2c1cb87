/*
 * Turns the MetaData of a generic container into a list of files with their checksums and user
 * data. Verify has the base class check the document, then builds the list, then checks the syntax
 * version; a failure at any of these steps leaves the list empty. GetUserData does not use the
 * list but reads the container-level groups from the parsed document.
 */
#include "containers/CGenericContainer_MetaData.h"

namespace
{

const dt_metadata_kind GENERIC_CONTAINER_METADATA = {"CGenericContainer_MetaData",
                                                     "3",
                                                     "3",
                                                     "3",
                                                     "Generic_ContainerFile Syntax format '",
                                                     64,
                                                     0,
                                                     false,
                                                     false};

} // namespace

CGenericContainer_MetaData::CGenericContainer_MetaData() : CContainerMetaData(GENERIC_CONTAINER_METADATA) {}

bool CGenericContainer_MetaData::Verify(std::string_view text)
{
    m_Files.clear();
    if (!VerifyDocument(text))
        return false;
    if (!ReadFileList())
    {
        m_Files.clear();
        SetError("Get meta data properties of files fails");
        return false;
    }
    if (!CheckVersionSyntax("Missing version syntax item"))
    {
        m_Files.clear();
        return false;
    }
    return true;
}

bool CGenericContainer_MetaData::ReadFileList()
{
    const pug::xml_node files = pug::first_element_by_path(Element(), "files");
    // An empty list is a failure too, so a container has to name at least one file.
    if (!files || !files.first_child())
        return false;
    for (pug::xml_node node = files.first_child(); node; node = node.next_sibling())
    {
        // The list is strict: a node of another kind or name rejects the whole list instead of
        // being skipped.
        if (node.type() != pug::node_element || std::string_view(node.name()) != "file")
            return false;
        dt_container_file file;
        file.name = node.attribute("name").value();
        file.checksum = node.attribute("checksum").value();
        // pugixml gives an empty string for a missing attribute, so this test covers both absent
        // and empty values.
        if (file.name.empty() || file.checksum.empty())
            return false;
        // Without a "userdata" child the node is null and its attribute range empty, so the file
        // simply gets no pairs.
        for (const auto& attribute : node.child("userdata").attributes())
            file.userData.emplace_back(attribute.name(), attribute.value());
        m_Files.push_back(std::move(file));
    }
    return true;
}

bool CGenericContainer_MetaData::GetUserData(std::string_view groupName, dt_user_data& pairs) const
{
    pairs.clear();
    const pug::xml_node userData = pug::first_element_by_path(Element(), "userdata");
    if (!userData)
        return false;
    for (pug::xml_node group = userData.first_child(); group; group = group.next_sibling())
    {
        if (group.type() != pug::node_element || !pug::name_matches(group.name(), groupName))
            continue;
        // Groups of the same name are joined in document order, and a key present in two of them
        // appears twice.
        for (const auto& attribute : group.attributes())
            pairs.emplace_back(attribute.name(), attribute.value());
    }
    return !pairs.empty();
}
