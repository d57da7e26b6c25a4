#include "extensions/continuous_tone.h"

#include "core/util/fresh_start.h"
#include "extensions/dtmf_mute.h"
#include "extensions/sub_code.h"
#include "platform/programs.h"
#include "services/calls/dtmf.h"

namespace vantor {
namespace {

constexpr std::size_t kLongestSequence = 10;

// The tones since the last '*'.
Guarded<std::string> g_dtmfSequence;
const StartsAfresh kFreshStart(g_dtmfSequence);

bool IsServiceCode(std::string_view sequence, std::string_view setting) {
    return GetRegistryString(Key::Driver, setting, kLongestSequence + 1) == AnsiToWide(sequence);
}

void CheckDtmfServiceCode(std::string_view sequence) {
    if (IsServiceCode(sequence, "DtmfTestCode")) {
        DebugPrint("DTMF Sequence test");
    } else if (IsServiceCode(sequence, "DtmfAudioDebugCode")) {
        DebugPrint("Enable Run-time Audio Debug");
        platform::StartProgram("Audtrace.exe", "_ZYT_INCALLINFO");
    }
}

// The sequence with the tone in it; empty if it had become too long.
std::string AddToSequence(char tone) {
    const auto sequence = g_dtmfSequence.Lock();
    const bool full = sequence->size() >= kLongestSequence;
    if (full || tone == '*') sequence->clear();
    if (!full) *sequence += tone;
    return *sequence;
}

void CollectDtmfSequence(char tone) {
    DebugPrint("DTMF Sequence Get DTMF");  // not which: tones often spell a PIN
    const std::string sequence = AddToSequence(tone);
    if (sequence.ends_with('#')) CheckDtmfServiceCode(sequence);
}

bool HasTone(DWORD key) {
    return (key >= '0' && key <= '9') || key == '*' || key == '#';
}

}  // namespace

HRESULT PlayContinuousTone(CRilInstanceHandle& instance, DWORD tone, ToneAction action) {
    if (!g_switches.EnableDTMFSupport || !IsOneOf(action, ToneAction::Start, ToneAction::Stop, ToneAction::Cancel)) {
        return E_FAIL;
    }
    const bool starts = action == ToneAction::Start;
    if (starts) {
        ++g_dwDtmfSkipCount;
        BeginDtmfMute();
    } else {
        EndDtmfMute();
    }
    if (!HasTone(tone)) return S_OK;

    if (starts) CollectDtmfSequence(static_cast<char>(tone));
    return QueueCmd(
        instance, {.text = Format("AT$VTS=%c,%u\r", tone, starts), .api = Api::SendDTMF, .options = CmdOpt::Unlogged});
}

}  // namespace vantor
