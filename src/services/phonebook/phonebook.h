// The phonebook requests: choosing a store, and reading, writing and deleting its entries.
#pragma once

#include "core/command.h"
#include "vantor/phonebook.h"

namespace vantor {

HRESULT RILDrv_GetPhonebookOptions(CRilInstanceHandle& instance);
HRESULT RILDrv_SetPhonebookOptions(CRilInstanceHandle& instance, const PhonebookOptionsRecord& options);
HRESULT RILDrv_ReadPhonebookEntries(CRilInstanceHandle& instance, DWORD first, DWORD last);
HRESULT RILDrv_WritePhonebookEntry(CRilInstanceHandle& instance, const PhonebookEntryRecord& entry);
HRESULT RILDrv_DeletePhonebookEntry(CRilInstanceHandle& instance, DWORD index);

// Gives a PhonebookOptionsRecord.
HRESULT ParseGetPhonebookOptions(Cursor reply, Blob& result);

// The room for an entry's name, in bytes, as the modem's capabilities give it; the driver does not ask for them itself.
inline constexpr DWORD kPhonebookTextLengthUnknown = 0;
extern std::atomic<DWORD> g_dwPhonebookTextLength;

// The command with which a client last chose a store, if one has. A modem that has restarted is sent it again.
extern Guarded<std::optional<std::string>> g_szPhonebookStoreCmd;

}  // namespace vantor
