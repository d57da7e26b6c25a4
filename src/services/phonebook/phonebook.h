// The phonebook requests: choosing a store, and reading, writing and deleting its entries.
#pragma once

#include <functional>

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

// The store that a client has chosen is selected again before the client's next phonebook command whenever the driver
// has selected another in between. The selections are queued under the queue-call lock, so that no command slips in
// between what was decided and what was queued.

// The SIM start-up counts the entries of the SIM's own phonebook. `queue` is how it queues; false when that failed.
using QueueForStartUp = std::function<bool(CommandSpec)>;
bool QueueSimPhonebookSelection(const QueueForStartUp& queue);
// Before each count: the same, if a client's command has had its own store selected since.
bool KeepSimPhonebookSelected(const QueueForStartUp& queue);

// A modem that has restarted has forgotten the store that it accepted from a client.
void ResendPhonebookStore();

}  // namespace vantor
