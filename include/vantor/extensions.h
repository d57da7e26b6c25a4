// Ioctl::DevSpecific, the way to the modem's own commands. Its input is a sub-code and then that sub-code's
// parameters, which are DWORDs unless a record is named. Texts are narrow and terminated.
#pragma once

#include "vantor/calendar_time.h"

namespace vantor {

// The comments read "parameters -> data of the completion".
enum class SubCode : DWORD {
    GetVersionText = 1,  // -> char[260]
    ReadAdc = 2,         // -> DWORD
    SetPppContext = 4,   // the context's index from 0

    GetSimLockState = 14,  // -> DWORD
    GetSimLockTime = 15,   // -> DWORD
    ChangeSimLock = 16,    // SimLockRequest
    GetTalkState = 17,     // one -> DWORD
    SelectBands = 18,      // two

    RouteBroadcastsOn = 24,
    RouteBroadcastsOff = 25,
    LocationReportsOn = 26,
    LocationReportsOff = 27,
    TestAudio = 37,  // one
    TestSharedMemory = 39,

    // The SIM access profile.
    EnterCardReaderMode = 41,  // holds the caller for eight seconds
    ExitCardReaderMode = 42,
    SendApdu = 43,  // ApduRequest -> the card's response
    PowerSimOff = 45,
    PowerSimOn = 46,
    ResetSim = 47,
    GetCardReaderStatus = 49,  // -> DWORD
    IsCardReaderReady = 101,   // -> BOOL

    SendRawCommand = 51,  // a text of at most 259 characters with its CR -> the whole reply as a text
    SetAutoAttach = 52,   // three
    GetAutoAttach = 53,   // -> three DWORDs
    GetNetworkType = 55,  // -> the access technology of +COPS

    // Before a video call.
    SetSynchronousAccess = 56,
    SetSynchronousMode = 57,
    SetVideoBearer = 58,       // the next dial is a video call
    TakeDisconnectCause = 59,  // -> DWORD, which is 0 from then on

    // Fax classes 1 and 2.0 (ITU-T T.31 and T.32). Those from 67 on take one parameter unless stated.
    GetFaxClasses = 60,       // -> DevSpecificStringResult
    SetFaxClass = 61,         // FaxClass
    GetFaxCapabilities = 62,  // -> DevSpecificStringResult
    SetFaxCapabilities = 63,  // FaxParameterList<9>
    ReceiveFaxPage = 64,
    SendFaxPage = 65,
    HangUpFax = 66,
    SetCarrierWait = 67,
    SetCarrierLossDelay = 68,
    SetFaxNegotiationReports = 69,  // FaxParameterList<4>
    SetFaxReception = 70,
    SetFaxBitOrder = 71,
    SetFaxLocalId = 72,  // FaxLocalId
    SetFaxSession = 73,  // FaxParameterList<9>
    SendFaxSilence = 74,
    AwaitFaxSilence = 75,
    SendFaxData = 76,
    ReceiveFaxData = 77,
    SendFaxFrame = 78,
    ReceiveFaxFrame = 79,

    AuthenticateIsim = 88,  // the context, not 0, and a text -> IsimAuthenticationResult
    AccessIsim = 89,        // CardAccessRequest -> RILSIMRESPONSE
    GetIsimStatus = 90,     // -> DWORD
    GetPinCounters = 91,    // -> four DWORDs
    GetSimCardType = 97,    // -> DWORD

    ReadAudioTuning = 103,   // two -> AudioTuneResult
    WriteAudioTuning = 104,  // four, and a text
    SaveAudioTuning = 105,
    SetBandSetting = 106,  // one
    GetBandSetting = 107,  // -> DWORD
    HomeZoneOn = 109,
    HomeZoneOff = 110,
    IsSimExpired = 112,   // -> DWORD
    ReadPhoneInfo = 113,  // PhoneInfoReadout, which is filled in place; gives 0, and no completion follows
    GetCiphering = 114,   // -> DWORD

    GetToolkitImage = 120,   // ToolkitImageRequest -> the image's bytes
    GetToolkitEvents = 121,  // -> char[260]
    SendToolkitEvent = 122,  // a text of hex digits
    SetToolkitTimer = 123,   // two

    SetTtyMode = 125,              // one
    SetHsdpa = 126,                // one
    GetHsdpa = 127,                // -> DWORD
    AccessPhonebookFile = 128,     // CardAccessRequest -> RILSIMRESPONSE
    GetPhonebookCapability = 129,  // -> DWORD
    SetFieldTestMode = 130,        // one or two
    // 131 to 160 are the field-test reports: see field_test.h.

    VerifyPin2 = 161,         // a text
    GetBandCapability = 162,  // one -> BandCapabilityResult
    GetBandRange = 163,       // -> DWORD with bit n set for the value n
    SetMemoryFull = 168,      // one
    SwitchModemLog = 200,     // SwitchAction; with On, two more, of which those from the first 0 on are not sent
    SwitchUart = 201,         // SwitchAction

    SetFirewallList = 210,      // FirewallListRequest
    SetFirewallPrefix = 211,    // FirewallPrefixRequest
    SetIncomingFirewall = 212,  // 0 to 4

    SendBluetoothFilter = 3026,  // one, a count of at most 129, and a caller pointer to that many bytes
    GetCellInfo = 3107,          // -> CellInfoRecord
    SetSmartRoaming = 3140,      // BOOL; gives 1, and no completion follows
    SwitchRadioOff = 4245,
    ChangeBarringPassword = 4246,  // caller pointers to three texts
    PlayContinuousTone = 4247,     // the character and a ToneAction; gives 0 for a character that has no tone
    GetExtendedTones = 4248,       // -> ToneBitmapResult, or nothing when there are none
    SetForwardingIndicator = 4249  // bit 0 for line 1, bit 1 for line 2
};

enum class FaxClass : DWORD { Data, Class1, Class2, Voice };
enum class SwitchAction : DWORD { Off, On, Query };
enum class ToneAction : DWORD { Stop = 0, Start = 1, Cancel = 4 };

struct SimLockRequest {
    BYTE lockType = 0;
    char code[8] = {};  // not terminated
    BYTE codeLength = 0;
    BYTE lockMask = 0;
};
static_assert(sizeof(SimLockRequest) == 11);

struct ApduRequest {
    BYTE bytes[260] = {};
    DWORD length = 0;
};
static_assert(sizeof(ApduRequest) == 264);

template <std::size_t count>
struct FaxParameterList {
    DWORD given = 0;  // bit n stands for values[n]
    DWORD values[count] = {};
};

struct FaxLocalId {
    WCHAR text[260] = {};
};

// The data follows it. The parameters count only with the file, and the data only with all of them.
struct CardAccessRequest {
    static constexpr DWORD kFileId = 0x1;
    static constexpr DWORD kParameters = 0xE;

    DWORD params = 0;
    DWORD command = 0;  // for the ISIM the instruction byte, else as in Ioctl::SendRestrictedSimCmd
    DWORD fileId = 0;
    DWORD p1 = 0;
    DWORD p2 = 0;
    DWORD p3 = 0;
    DWORD dataLength = 0;
};
static_assert(sizeof(CardAccessRequest) == 28);

struct PhoneInfoReadout {
    DWORD wanted = 0;
    DWORD values[18] = {};
    DWORD written = 0;
};
static_assert(sizeof(PhoneInfoReadout) == 80);

struct ToolkitImageRequest {
    DWORD fileId = 0;
    BYTE offsetHigh = 0;
    BYTE offsetLow = 0;
    BYTE reserved[2] = {};
    DWORD length = 0;
};
static_assert(sizeof(ToolkitImageRequest) == 12);

// The modem's lists of number patterns.
struct FirewallListRequest {
    static constexpr DWORD kLastList = 1;
    static constexpr DWORD kSwitch = 2;
    static constexpr DWORD kHighestIndex = 99;
    static constexpr std::size_t kLongestPattern = 30;

    DWORD mode = 0;   // a list, or kSwitch
    DWORD count = 0;  // of the entries, where none clears the list; with kSwitch, 0 or 1
    DWORD indexes[5] = {};
    char patterns[5][64] = {};  // of digits, '?' and '+'
};
static_assert(sizeof(FirewallListRequest) == 348);

struct FirewallPrefixRequest {
    static constexpr std::size_t kLongestText = 5;

    DWORD which = 0;  // 0 or 1
    char text[8] = {};
};
static_assert(sizeof(FirewallPrefixRequest) == 12);

// The response follows it.
struct IsimAuthenticationResult {
    SubCode subCode = SubCode::AuthenticateIsim;
    DWORD length = 0;
};

struct AudioTuneResult {
    SubCode subCode = SubCode::ReadAudioTuning;
    DWORD values[4] = {};
    char text[512] = {};
};
static_assert(sizeof(AudioTuneResult) == 532);

struct BandCapabilityResult {
    DWORD cbSize = sizeof(BandCapabilityResult);
    DWORD selector = 0;
    DWORD bands[2] = {};
};
static_assert(sizeof(BandCapabilityResult) == 16);

// The bitmap follows it.
struct ToneBitmapResult {
    DWORD toneCount = 0;
    DWORD length = 0;
};

enum class RadioType : DWORD { Gsm = 4, Gprs = 5, Edge = 6, Umts = 9, Other = 10 };

// The serving cell and its neighbours. What the kind of network does not have stays 0.
struct CellInfoRecord {
    static constexpr DWORD kMaxNeighbors = 6;

    CalendarTime last_seen;  // local time
    std::int8_t rssi = 0;
    char carrier_name[259] = {};
    RadioType radio_type{};
    DWORD cell_id = 0;  // 2G
    WORD mobile_country_code = 0;
    WORD mobile_network_code = 0;
    WORD location_area_code = 0;
    WORD pn_code = 0;
    DWORD number_of_neighbor_cell = 0;

    // 2G
    DWORD neighbor_cell_id[kMaxNeighbors] = {};
    WORD neighbor_cell_lac[kMaxNeighbors] = {};
    WORD neighbor_cell_rssi[kMaxNeighbors] = {};

    // 3G
    DWORD ucid = 0;
    DWORD rscp = 0;
    WORD neighbor_cell_psc[kMaxNeighbors] = {};
    DWORD neighbor_cell_rscp[kMaxNeighbors] = {};

    // For other kinds of radio.
    WORD system_id = 0;
    WORD network_id = 0;
    WORD base_station_id = 0;
    WORD reserved1 = 0;
    LONG latitude = 0;
    LONG longitude = 0;
    BYTE associated = 0;
    BYTE reserved2[3] = {};
};
static_assert(sizeof(CellInfoRecord) == 408);
static_assert(offsetof(CellInfoRecord, radio_type) == 276 && offsetof(CellInfoRecord, ucid) == 344);

}  // namespace vantor
