#pragma once

// One registry hive kept as an XML file: the user hive (HKEY_CURRENT_USER) and the machine hive
// (HKEY_LOCAL_MACHINE) lie in $XDG_CONFIG_HOME/Vok/ (~/.config/Vok/ when the variable is unset).
// Reading takes the file as it is; writing takes a lock, reads the file again, replays this
// process's changes onto it and replaces it atomically, so programs writing at the same time lose
// nothing of each other's values. A damaged file is kept aside under another name (with a WARN
// line in the log) and the hive starts empty, so every reader takes its defaults.

#include "platform/RegistryChanges.h"
#include "platform/RegistryTree.h"

#include <filesystem>
#include <string>

class CRegistryHive
{
public:
    explicit CRegistryHive(std::filesystem::path file) : m_File(std::move(file)) {}

    // The hives in the current configuration folder (looked up on every call).
    static CRegistryHive User();
    static CRegistryHive Machine();
    // $XDG_CONFIG_HOME/Vok, or $HOME/.config/Vok when the variable is unset, empty or relative;
    // empty when neither is known.
    static std::filesystem::path ConfigFolder();

    // The hive as it is now; empty when the file is missing or damaged.
    CRegistryTree Read() const;

    // Replays changes onto the current file under the hive's lock and writes it to a temporary file
    // in the same folder, synced and renamed over the old one. False, with the reason in error, when
    // the file could not be written; the old file is then left as it was.
    bool Commit(const CRegistryChanges& changes, std::string* error = nullptr) const;

    // Whether this process may write the hive: the file, or the folder it would be created in.
    bool IsWritable() const;

    const std::filesystem::path& GetFile() const { return m_File; }

    // How long Commit waits for another process's lock before it gives up.
    static constexpr int LOCK_TIMEOUT_MS = 10000;
    // A file larger than this is taken as damaged.
    static constexpr std::uintmax_t MAX_FILE_SIZE = 64 << 20;

private:
    enum class FileState
    {
        missing,
        read,
        damaged,
    };
    FileState ReadFile(CRegistryTree& tree, std::string& bytes, std::string& error) const;
    // Renames the damaged file aside; the caller holds the lock.
    void KeepDamaged(const std::string& reason) const;

    std::filesystem::path m_File;
};
