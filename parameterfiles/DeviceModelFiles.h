#pragma once

// The records in which the device-model repository hands out what it found on disk.

#include <filesystem>
#include <string>

// One model file of a folder. Lists of it belong to the caller; the repository clears a list
// before it fills it.
struct dt_device_model_file
{
    std::string type;    // the device type taken from the file name
    std::string version; // the version taken from the file name; two parts for families 1 to 3
    std::string fileName;
    std::filesystem::path fullPath;
    bool compressed = false; // a plain model file whose extension ends in "_c"
};

// One language variant of the loaded model: its code (ENG, DEU, ...) and its model text.
struct LabelKeyPair
{
    std::string languageCode;
    std::string text;
};
