/*
 * Opens a COMTRADE recording for a caller behind a C interface and deletes it again later. The
 * path gets two endings, .cfg for the line reader and .dat for the samples, and a loaded recording
 * leaves through the pointer argument. Exceptions stop here: they become a log line, a null
 * pointer and false.
 */
#include "comtrade_reader/Mardusk.h"

#include "comtrade_reader/Comtrade_LoadedDisturbanceFile.h"
#include "comtrade_reader/dt_comtrade_file_read.h"
#include "datamodel/TextConversion.h"
#include "platform/Log.h"
#include "viewer/dt_file_object_pc.h"

#include <exception>
#include <memory>
#include <new>
#include <string>

extern "C"
{

    bool CreateDisturbanceDataReaderInstance(DisturbanceDataReader** reader, const char16_t* path,
                                             const char*, const char16_t*)
    {
        if (reader == nullptr || path == nullptr)
            return false;
        try
        {
            const std::u16string base(path);
            auto loaded = std::make_unique<Comtrade_LoadedDisturbanceFile>(WideToUtf8(base));
            // Declared before lines, which keeps a plain pointer to it until Close.
            dt_file_object_pc file;
            file.SetPath((base + u".cfg").c_str());
            dt_comtrade_file_read lines;
            lines.Attach(&file);
            const bool ok = loaded->LoadData(lines, WideToUtf8(base + u".dat"));
            lines.Close();
            *reader = ok ? loaded.release() : nullptr;
            return ok;
        }
        catch (const std::exception& exception)
        {
            LOG_ERROR << "COMTRADE recording not opened: " << exception.what();
        }
        catch (...)
        {
            LOG_ERROR << "COMTRADE recording not opened";
        }
        *reader = nullptr;
        return false;
    }

    void FreeDisturbanceDataReaderInstance(DisturbanceDataReader* reader)
    {
        // Null is allowed, since delete ignores it.
        delete reader;
    }
}
