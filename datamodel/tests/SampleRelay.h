#pragma once

// The sample relay (KSR-F400 1.20) loaded for a test: the device model, optionally a language
// variant, and a new parameter document with the defaults.

#include "datamodel/CDataModelToHMI.h"

#include "ModelFixture.h"
#include "SampleParameterDocument.h"

#include <gtest/gtest.h>

#include <string>

// The model object with the few protected members a test sets or reads.
class SampleRelayModel : public CDataModelToHMI
{
public:
    void SetScanFlag(bool scanning) { m_HasImplausible = scanning; }
    void AddModuleSelectionValue(const dt_value_entry& entry) { m_ModuleSelectionValues.push_back(entry); }
    std::string DocumentText() const
    {
        return m_pParameterDocument ? pug::serialize(*m_pParameterDocument) : "";
    }
    pug::xml_node ModelElement(std::string_view path) const { return FindModelElement(path); }

    // The text of the value element of a set copy, found by XPath: the copy is the value's parent
    // carrying the set number.
    std::string DocumentValue(const std::string& path, const std::string& set) const
    {
        if (!m_pParameterDocument)
            return "<no document>";
        const std::size_t slash = path.rfind('/');
        const std::string query = path.substr(0, slash) + "[@setNo='" + set + "']" + path.substr(slash);
        const pug::xpath_node found = m_pParameterDocument->select_node(query.c_str());
        return found ? found.node().text().get() : "<missing>";
    }
};

class SampleRelayTest : public ::testing::Test
{
protected:
    static const std::string& SampleModel()
    {
        static const std::string text = SampleParameterDocument::ReadSample("KSR-F400_V1.20.dm");
        return text;
    }
    static const std::string& GermanTexts()
    {
        static const std::string text = SampleParameterDocument::ReadSample("KSR-F400_V1.20.dm_L_DEU");
        return text;
    }
    // The sample model with the first occurrence of `from` replaced, checksummed again.
    static std::string SampleVariant(std::string_view from, std::string_view to)
    {
        return ModelFixture::Variant(SampleModel(), from, to);
    }

    // Loads a model, its parameter document (built from the same model unless given) and the
    // language text when it is not empty.
    void Load(const std::string& model, const std::string& language = "", std::string parameters = "-")
    {
        dt_load_result result;
        ASSERT_TRUE(m_Model.LoadDeviceModel(model, result)) << result.text;
        if (parameters == "-")
            parameters = SampleParameterDocument::BuildText(model);
        if (!parameters.empty())
        {
            std::string device;
            ASSERT_EQ(m_Model.LoadParameterFile(parameters, device).code, LoadCode::document_of_device);
        }
        // A text that does not load drops the variant loaded before.
        if (language.empty())
            m_Model.LoadLanguageModel("");
        else
            ASSERT_EQ(m_Model.LoadLanguageModel(language).code, LoadCode::ok);
    }

    // The descriptor of a menu entry, built as an entry list shows it.
    bool Entry(const std::string& entryPath, dt_parameter_info& descriptor)
    {
        const pug::xml_node entry = m_Model.ModelElement(entryPath);
        if (!entry)
            return false;
        return m_Model.GetParameterProperties(entry, true, pug::node_path(entry.parent()), descriptor, "");
    }

    SampleRelayModel m_Model;
};
