#include "radio/radio_switch.h"

#include "core/ready_state.h"
#include "core/shared_area.h"
#include "core/util/fresh_start.h"
#include "radio/phone_info.h"
#include "radio/power/power_thread.h"
#include "radio/sim_run.h"
#include "radio/sim_start.h"
#include "radio/sim_state.h"
#include "services/calls/call_list.h"
#include "services/network/eons.h"
#include "services/phonebook/phonebook.h"
#include "services/sim/kept_pin.h"

namespace vantor {
namespace {

void AfterRadioOff() {
    OnCallsEnded();
    SignalThreadsToQuit();
    SendReadyStateNotification(0);
    ForgetUnlockByKeptPin();
    UpdateSIMState(Error::RadioOff);
    ForgetSimNamesAtRadioOff();
    ResetPhoneInfo();
}

}  // namespace

std::atomic<bool> g_fReenterPinOnRadioOn = false;
const StartsAfresh kFreshStart(g_fReenterPinOnRadioOn);

void FollowRadioSwitch(const CCommand& command, const CResponse& response) {
    if (command.api != Api::SetEquipmentState || !response.IsOk()) return;
    const bool on = command.Has(CmdOpt::RadioOn);
    g_bRadioOff = !on;
    PublishRadioPresence(on);
    ForgetSelectedPhonebook();
    if (on) {
        CreateSimReadyThread();
        NoteRadioOn();
    } else {
        AfterRadioOff();
    }
}

void OnRadioRemoved() {
    g_bRadioOff = true;
    PublishRadioPresence(false);
    BroadcastNotification(Notify::RadioPresence, FALSE);
}

void OnRadioPresent() {
    g_fReenterPinOnRadioOn = true;
    BroadcastNotification(Notify::RadioPresence, TRUE);
}

}  // namespace vantor
