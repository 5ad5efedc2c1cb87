/*
 * Walks the DOTypes of the classes MV, CMV and BCR in that order and sets trigger attributes on
 * their data attributes. The flag ok links the steps: it gates CMV and BCR and becomes the result.
 * The inner steps assign it, while the return value of OnDa is dropped, so an absent DA leaves it
 * as it was.
 */
#include "iec61850/SclDoTypePatcher.h"

#include "iec61850/SclResult.h"
#include "iec61850/SclXmlDocument.h"

namespace
{

constexpr const char* DOTYPES = "/SCL/DataTypeTemplates/DOType";

// Runs ensure on the DA of the current DOType named name; false when it is not there.
template <typename Ensure> bool OnDa(SclXmlDocument& document, const char* name, bool required, Ensure ensure)
{
    // A failed selection leaves nothing to pop.
    if (!document.SelectWhere("DA", "name", name, required))
        return false;
    const bool result = ensure();
    document.Pop();
    return result;
}

bool Ensure(SclXmlDocument& document, const char* attribute)
{
    return document.EnsureAttribute("DA", attribute, "true");
}

} // namespace

bool PatchDoTypes(SclXmlDocument& document, int containerFlag, SclResult& status, std::string_view iedName)
{
    bool ok = false;
    if (document.SelectWhere(DOTYPES, "cdc", "MV", true))
    {
        // The && stops at the first failure, so dchg is not tried when dupd could not be ensured.
        OnDa(document, "mag", true,
             [&] { return ok = Ensure(document, "dupd") && Ensure(document, "dchg"); });
        OnDa(document, "db", true, [&] { return ok = Ensure(document, "dchg"); });
        document.Pop();
        if (ok && document.SelectWhere(DOTYPES, "cdc", "CMV", true))
        {
            OnDa(document, "cVal", true,
                 [&] { return Ensure(document, "dupd") && Ensure(document, "dchg"); });
            OnDa(document, "db", true, [&] { return ok = Ensure(document, "dchg"); });
            OnDa(document, "dbAng", false, [&] { return ok = Ensure(document, "dchg"); });
            document.Pop();
        }
    }
    // BCR is optional: without one, the result of the earlier steps stands.
    if (ok && document.SelectWhere(DOTYPES, "cdc", "BCR", false))
    {
        OnDa(document, "actVal", true,
             [&]
             {
                 if (containerFlag == 1)
                 {
                     // The old bType is removed first, so no former value is present when INT64 is
                     // ensured.
                     document.RemoveAttribute("bType");
                     document.EnsureAttribute("DA", "bType", "INT64");
                 }
                 return true;
             });
        OnDa(document, "pulsQty", true, [&] { return ok = Ensure(document, "dchg"); });
        document.Pop();
    }
    if (!ok)
        status.Report(161, {iedName});
    return ok;
}
