// What happens to a command before it is sent, in this order. The first rule that gives a reply ends the list.
#include "core/rules.h"
#include "extensions/diagnostics.h"
#include "radio/power/unattended.h"
#include "radio/reject_causes.h"
#include "services/calls/cfu_emulation.h"
#include "services/calls/dtmf.h"
#include "services/calls/ussd.h"
#include "services/data/context_state.h"
#include "services/messaging/message_options.h"
#include "services/phonebook/phonebook.h"
#include "services/sim/barring.h"
#include "services/sim/mailbox_emulation.h"
#include "services/sim/service_table.h"
#include "services/sim/sim_file_reads.h"

namespace vantor {

FakeReply ApplySendRules(CCommand& command) {
    TrackDtmfTone(command);
    AnnounceAudioTableDump(command);
    TrackUssdSession(command);
    if (FakeReply reply = ProtectServiceCentre(command)) return reply;
    MarkBarringPasswordChange(command);
    MarkContextDeactivation(command);
    if (FakeReply reply = DenyOperatorAfterReject(command)) return reply;
    MarkSimFileRead(command);
    if (FakeReply reply = EmulateForwardingFiles(command)) return reply;
    StayUpForReply();
    if (FakeReply reply = HideApplicationDirectory(command)) return reply;
    if (FakeReply reply = EmulateMailbox(command)) return reply;
    SelectPhonebookStoreFirst(command);
    TrackMessageStorages(command);
    return std::nullopt;
}

}  // namespace vantor
