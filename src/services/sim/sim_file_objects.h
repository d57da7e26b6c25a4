// Reading a SIM file and waiting for it. Not for the command thread or the response thread.
#pragma once

#include "core/sync_command.h"
#include "vantor/sim_files.h"

namespace vantor {

// A file's structure and size.
class CRSMStatus : public CSyncCmd {
public:
    explicit CRSMStatus(DWORD fileId) : CSyncCmd(Api::SendRestrictedSimCmd), m_fileId(fileId) {}

    [[nodiscard]] HRESULT Read();
    [[nodiscard]] const SimRecordStatus& Status() const { return m_status; }

private:
    HRESULT Parse(Cursor reply) override;

    DWORD m_fileId;
    SimRecordStatus m_status;
};

// Some bytes of a file.
class CRSMContent : public CSyncCmd {
public:
    // Succeeds on any answer of the SIM, also on one without bytes.
    [[nodiscard]] HRESULT Read();
    // Empty when the SIM gave no bytes, or more than were asked for. It may have given fewer.
    [[nodiscard]] ByteView GetData() const { return m_data; }

protected:
    CRSMContent(DWORD instruction, DWORD fileId, DWORD p1, DWORD p2, DWORD length);

private:
    HRESULT Parse(Cursor reply) override;

    std::string m_command;
    DWORD m_length;
    Bytes m_data;
};

class CRSMRecord : public CRSMContent {
public:
    // Records count from 1.
    CRSMRecord(DWORD fileId, DWORD record, DWORD length);
};

class CRSMBinary : public CRSMContent {
public:
    CRSMBinary(DWORD fileId, DWORD length);
};

}  // namespace vantor
