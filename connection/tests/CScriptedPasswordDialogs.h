#pragma once

// The password dialogs as a test scripts them: each dialog takes the next scripted input (a
// password, or Cancel when there is none), applies the dialogs' own checks of PasswordDialogRules
// as the windows do, and records what it was opened with.

#include "connection/CDeviceAccessManager.h"
#include "connection/CPasswordDialogs.h"
#include "connection/PasswordDialogRules.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CScriptedPasswordDialogs : public CPasswordDialogs
{
public:
    // What the user types into the next dialogs, in order; no value presses Cancel.
    std::deque<std::optional<std::string>> passwords;
    // The old and new password of the change dialogs; no value presses Cancel.
    std::deque<std::optional<std::pair<std::string, std::string>>> changes;
    // The row the level selection picks (a position among its rows), or none to close it.
    std::optional<std::size_t> pickRow;
    // Runs whenever a dialog opens, for checks of the application's state at that moment.
    std::function<void()> onOpen;

    std::vector<std::string> levelTexts; // of the password dialogs in level mode
    int connectionDialogs = 0;
    std::vector<PasswordDialogRules::ConnectionLogin> connectionOutcomes;
    std::vector<int> delays;
    std::vector<std::vector<std::string>> selectionRows; // display texts of each level selection
    std::vector<std::string> changeLevelTexts;

    bool EnterDevicePassword(const std::string& levelText, CSecretText& password) override
    {
        Opened();
        levelTexts.push_back(levelText);
        while (!passwords.empty())
        {
            const std::optional<std::string> typed = Next(passwords);
            if (!typed)
                return false;
            if (PasswordDialogRules::CheckPasswordLength(*typed))
            {
                password.Assign(*typed);
                return true;
            }
        }
        return false;
    }

    bool EnterConnectionPassword(CDeviceAccessManager& manager) override
    {
        Opened();
        ++connectionDialogs;
        while (!passwords.empty())
        {
            const std::optional<std::string> typed = Next(passwords);
            if (!typed)
                return false;
            const auto outcome = PasswordDialogRules::SubmitConnectionPassword(manager, CSecretText(*typed));
            connectionOutcomes.push_back(outcome);
            if (outcome == PasswordDialogRules::ConnectionLogin::accepted)
                return true;
            if (outcome == PasswordDialogRules::ConnectionLogin::delayed)
                return false;
        }
        return false;
    }

    void ShowPasswordDelay(int seconds) override
    {
        Opened();
        delays.push_back(seconds);
    }

    void SelectPasswordLevel(CDeviceAccessManager& manager,
                             const std::vector<AccessControlEntry>& entries) override
    {
        Opened();
        const std::vector<std::size_t> rows =
            PasswordDialogRules::GetSelectableLevels(entries, manager.IsDeviceChoiceMade());
        std::vector<std::string> texts;
        for (const std::size_t row : rows)
            texts.push_back(entries[row].text);
        selectionRows.push_back(texts);
        if (pickRow && *pickRow < rows.size())
        {
            manager.SetSelectedLevel(entries[rows[*pickRow]]);
            manager.ChangeDevicePassword();
        }
    }

    bool ChangeDevicePassword(const std::string& levelText, CSecretText& oldPassword,
                              CSecretText& newPassword) override
    {
        Opened();
        changeLevelTexts.push_back(levelText);
        while (!changes.empty())
        {
            const auto typed = Next(changes);
            if (!typed)
                return false;
            if (PasswordDialogRules::AcceptNewPassword(typed->second))
            {
                oldPassword.Assign(typed->first);
                newPassword.Assign(typed->second);
                return true;
            }
        }
        return false;
    }

private:
    template <typename T> static T Next(std::deque<T>& queue)
    {
        T value = queue.front();
        queue.pop_front();
        return value;
    }
    void Opened()
    {
        if (onOpen)
            onOpen();
    }
};
