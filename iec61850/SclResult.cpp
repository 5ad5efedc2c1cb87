/*
 * Sorts each recorded code by its range into a flag, a log entry and, for errors and success, the
 * current code. The log is one shared instance: a new holder sets its context and thresholds for
 * everyone, while recording sets only the context again. An error sticks against a later success
 * 0, which returns early, so the last error's code and text stay readable.
 */
#include "iec61850/SclResult.h"

#include "iec61850/LoggerEngine.h"
#include "iec61850/SclMessageCatalogue.h"

#include <climits>

using IEC61850::LoggerEngine;

SclResult::SclResult(int context, Kind kind) : m_context(context)
{
    LoggerEngine& log = LoggerEngine::GetInstance();
    log.SetContext(context);
    log.SetThreshold(0, INT_MAX);
    log.SetThreshold(1, kind == Kind::publicHolder ? INT_MAX : 0);
}

SclResult::~SclResult() = default;

void SclResult::Report(int code, std::initializer_list<SclArg> args)
{
    ReportText(code, FormatText(SclCatalogueText(code), args));
}

void SclResult::ReportText(int code, std::string_view text)
{
    LoggerEngine& log = LoggerEngine::GetInstance();
    // Each holder files what it records under its own context, whichever holder was made last.
    log.SetContext(m_context);
    if (code == 0)
    {
        // A success does not undo an error recorded before it.
        if (m_hasError)
            return;
        m_code = 0;
        m_hasDebug = true;
        m_hasWarning = m_hasInfo = false;
    }
    else if (code >= 1 && code <= 99)
    {
        log.LogWarning(code, "%s", {text});
        m_hasWarning = true;
    }
    else if (code >= 100 && code <= 199)
    {
        m_code = code;
        log.LogError(code, "%s", {text});
        m_hasError = true;
        m_errorText = std::string(text);
    }
    else if (code >= 200 && code <= 299)
    {
        log.LogDebug(code, "%s", {text});
        m_hasDebug = true;
    }
    else if (code >= 300 && code <= 399)
    {
        log.LogInfo(code, "%s", {text});
        m_hasInfo = true;
    }
}

// While the other's error flag is set its code lies in 100 to 199, so ReportText files it as an
// error here too.
bool SclResult::TakeOverFailure(const SclResult& other)
{
    if (!other.HasError())
        return false;
    m_payload.reset();
    ReportText(other.Code(), other.ErrorText());
    return true;
}

// The error check covers the whole log, so an error that another holder filed also makes this
// false.
bool SclResult::IsOK() const
{
    return m_payload != nullptr && !m_hasError && !LoggerEngine::GetInstance().HasErrors();
}

std::string SclResult::ErrorText() const
{
    return m_hasError ? m_errorText : std::string(SclCatalogueText(m_code));
}

std::string SclResult::Text() const
{
    return m_payload ? m_payload->Text() : std::string();
}

void SclResult::ClearFlags()
{
    m_payload.reset();
    m_hasError = m_hasWarning = m_hasInfo = m_hasDebug = false;
}
