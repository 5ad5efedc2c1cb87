#pragma once

// The result holder of an SCL operation: the last code it recorded, which kinds of message it
// recorded, and the object the operation produced (its payload). Creating a holder sets the message
// log's context and thresholds: a public holder of the facade stores and prints nothing of its own,
// an internal holder of the operations stores everything. A holder records a code with its text in
// the log at the level of the code's range.

#include "iec61850/SclText.h"
#include "iec61850/SclTypes.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

// What an operation produces: a loaded SCD, an ICD model or a device configuration.
class SclPayload
{
public:
    virtual ~SclPayload() = default;
    // The serialised document the payload holds.
    virtual std::string Text() const = 0;
};

class SclResult
{
public:
    enum class Kind
    {
        // A holder of the facade: what it records is not stored.
        publicHolder,
        // A holder inside an operation: everything it records is stored.
        internalHolder,
    };

    SclResult(int context, Kind kind);
    SclResult(const SclResult&) = delete;
    SclResult& operator=(const SclResult&) = delete;
    SclResult(SclResult&&) = default;
    SclResult& operator=(SclResult&&) = default;
    virtual ~SclResult();

    // Records the code with its catalogue text formatted with the arguments.
    void Report(int code, std::initializer_list<SclArg> args = {});
    // Records the code with the text as it stands.
    void ReportText(int code, std::string_view text);
    // Takes over the failure of another result: its code with its error text, and no payload.
    // False (nothing taken) when the other has no error; the caller then hands over the payload.
    bool TakeOverFailure(const SclResult& other);

    // The payload is there and the message log holds no Error entry.
    bool IsOK() const;
    bool HasError() const { return m_hasError; }
    bool HasWarning() const { return m_hasWarning; }
    bool HasInfo() const { return m_hasInfo; }
    bool HasDebug() const { return m_hasDebug; }
    int Code() const { return m_code; }
    int Context() const { return m_context; }
    // The text of the last Error recorded, else the catalogue text of the code.
    std::string ErrorText() const;
    // The payload's document text, empty without payload.
    std::string Text() const;

    SclPayload* Payload() const { return m_payload.get(); }
    template <typename T> T* PayloadAs() const { return dynamic_cast<T*>(m_payload.get()); }
    void SetPayload(std::unique_ptr<SclPayload> payload) { m_payload = std::move(payload); }
    std::unique_ptr<SclPayload> ReleasePayload() { return std::move(m_payload); }
    // Drops the payload and the flags, leaving the code.
    void ClearFlags();

private:
    int m_code = 200;
    bool m_hasError = false;
    bool m_hasWarning = false;
    bool m_hasInfo = false;
    bool m_hasDebug = false;
    std::unique_ptr<SclPayload> m_payload;
    int m_context = 0;
    std::string m_errorText;
};
