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

// A send rule. A client's phonebook command acts on the store that the client chose, and the start-up's count on the
// SIM's own: when the modem may have another selected, the command goes out behind its selection, on the same line.
void SelectPhonebookStoreFirst(CCommand& command);

// The modem has restarted, or its radio has been switched: which store it has selected is not known.
void ForgetSelectedPhonebook();

// The selection of the store that a client chose and the modem accepted, if one has.
std::optional<std::string> ClientsPhonebookSelection();

}  // namespace vantor
