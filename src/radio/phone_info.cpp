#include "radio/phone_info.h"

#include <deque>

#include "core/util/debug_log.h"
#include "core/util/fresh_start.h"
#include "core/util/settings.h"

namespace vantor {
namespace {

enum class Kept { InMemory, Mirrored };

struct KeyRow {
    PhoneInfo key;
    std::string_view name;
    Kept kept = Kept::Mirrored;
};

constexpr KeyRow kKeys[] = {
    {PhoneInfo::RingCount, "RingCount"},
    {PhoneInfo::VoiceCallCount, "VoiceCallCount"},
    {PhoneInfo::VoiceInCallCount, "VoiceInCallCount"},
    {PhoneInfo::VoiceOutCallCount, "VoiceOutCallCount"},
    {PhoneInfo::VoiceActiveCallCount, "VoiceActiveCallCount"},
    {PhoneInfo::VoiceCallOnHoldCount, "VoiceCallOnHoldCount"},
    {PhoneInfo::ActivatedCID, "ActivatedCID"},
    {PhoneInfo::VTCallCount, "VTCallCount"},
    {PhoneInfo::VTInCallCount, "VTInCallCount"},
    {PhoneInfo::VTOutCallCount, "VTOutCallCount"},
    {PhoneInfo::SignalQuality, "SignalQuality", Kept::InMemory},
    {PhoneInfo::NetworkType, "NetworkType", Kept::InMemory},
    {PhoneInfo::PCDStatus, "PCDStatus"},
    {PhoneInfo::Searching, "Searching", Kept::InMemory},
    {PhoneInfo::TxPower, "TxPower", Kept::InMemory},
    {PhoneInfo::RingOut, "RingOut"},
    {PhoneInfo::VTInCallFlash, "VTInCallFlash"},
    {PhoneInfo::VoiceWaitingCallCount, "VoiceWaitingCallCount"},
};

class CTessaronInfoDword {
public:
    explicit CTessaronInfoDword(const KeyRow& row) : m_row(row) {}

    bool Set(DWORD value) {
        const auto stored = m_value.Lock();
        if (std::exchange(*stored, value) == value) return false;
        Mirror(value);
        return true;
    }

    [[nodiscard]] DWORD Get() const { return m_value.Load(); }

    void Reset() {
        const auto stored = m_value.Lock();
        *stored = 0;
        Mirror(0);
    }

    void DumpValue() const {
        DebugPrint("DumpValue: CTessaronInfoDword(m_Key: %d, m_Registry: %s, dwValue: %d).", m_row.key, m_row.name,
                   Get());
    }

private:
    void Mirror(DWORD value) const {
        if (m_row.kept == Kept::Mirrored) SetRegistryDWORD(Key::PhoneInfo, m_row.name, value);
    }

    const KeyRow& m_row;
    Guarded<DWORD> m_value;
};

std::deque<CTessaronInfoDword> g_table(std::begin(kKeys), std::end(kKeys));
std::atomic<bool> g_tableExists = false;
// Creating the table resets its values.
const StartsAfresh kFreshStart(g_tableExists);

CTessaronInfoDword* Find(PhoneInfo key) {
    return g_tableExists ? &g_table.at(Raw(key)) : nullptr;
}

}  // namespace

void CreatePhoneInfoTable() {
    g_tableExists = true;
    ResetPhoneInfo();
}

void DeletePhoneInfoTable() {
    ResetPhoneInfo();
    g_tableExists = false;
}

bool SetPhoneInfo(PhoneInfo key, DWORD value) {
    CTessaronInfoDword* entry = Find(key);
    return entry && entry->Set(value);
}

DWORD GetPhoneInfo(PhoneInfo key) {
    const CTessaronInfoDword* entry = Find(key);
    return entry ? entry->Get() : 0;
}

void ResetPhoneInfo() {
    if (!g_tableExists) return;
    for (CTessaronInfoDword& entry : g_table) entry.Reset();
}

void DumpPhoneInfo() {
    for (const CTessaronInfoDword& entry : g_table) entry.DumpValue();
}

}  // namespace vantor
