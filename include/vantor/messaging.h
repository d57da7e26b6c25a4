// Short messages, cell broadcast, and their settings.
#pragma once

#include "vantor/address.h"
#include "vantor/calendar_time.h"

namespace vantor {

// The data coding scheme of 3GPP TS 23.038.

enum class CodingGroup : DWORD { General = 1, MessageWaiting, MessageClass, Language };
enum class MessageClass : DWORD { Class0 = 1, Class1, Class2, Class3 };
enum class Alphabet : DWORD { Default = 1, EightBit, Ucs2 };
enum class WaitingKind : DWORD { VoiceMail = 1, Fax, Email, Other };

// Language masks have one bit each: from bit 1 up the language codes 0x00 (German) to 0x0E (Polish) and then 0x20
// (Czech) to 0x24 (Icelandic).
namespace BroadcastLanguage {
inline constexpr DWORD Unspecified = 0x1;
inline constexpr DWORD All = 0x1FFFF;           // as a client asks for them
inline constexpr DWORD AllReported = 0x1FFFFF;  // as the driver reports them
}  // namespace BroadcastLanguage

struct DataCodingRecord {
    static constexpr DWORD kType = 0x1;
    static constexpr DWORD kFlags = 0x2;
    static constexpr DWORD kMessageClass = 0x4;
    static constexpr DWORD kAlphabet = 0x8;
    static constexpr DWORD kIndication = 0x10;
    static constexpr DWORD kLanguage = 0x20;

    // The bits of `flags`.
    static constexpr DWORD kCompressed = 0x1;
    static constexpr DWORD kIndicationActive = 0x2;
    static constexpr DWORD kDiscard = 0x4;

    DWORD cbSize = 0;
    DWORD params = 0;
    CodingGroup type{};
    DWORD flags = 0;
    MessageClass messageClass{};
    Alphabet alphabet{};
    WaitingKind indication{};
    DWORD language = 0;
};
static_assert(sizeof(DataCodingRecord) == 32);

// The fields of the transfer layer, 3GPP TS 23.040 clause 9.2.3.

// TP-PID as an index. The octets of a group that has only its first one named follow in their order.
enum class ProtocolId : DWORD {
    Unknown = 0,
    Plain = 1,             // no interworking
    FirstTelematic = 2,    // 0x20 to 0x2D
    MessageHandling = 16,  // 0x30 to 0x32
    CentreSpecific = 19,   // 0x38 to 0x3F
    SilentType0 = 27,      // 0x40
    ReplaceType1,
    ReplaceType2,
    ReplaceType3,
    ReplaceType4,
    ReplaceType5,
    ReplaceType6,
    ReplaceType7,
    ReturnCall,  // 0x5F
    EquipmentDownload,
    Depersonalisation,
    SimDownload,
};

// TP-ST as an index, in the same way.
enum class DeliveryStatus : DWORD {
    Unknown = 0,
    Received = 1,
    Forwarded,
    Replaced,
    FirstStillTrying = 4,  // 0x20 to 0x25
    FirstGivenUp = 10,     // 0x60 to 0x65
    FirstPermanent = 16,   // 0x40 to 0x49
    ReservedCompleted = 26,
    ReservedStillTrying,
    ReservedPermanent,
    ReservedGivenUp,
    CentreCompleted,  // the service centre's own values
    CentreStillTrying,
    CentrePermanent,
    CentreGivenUp,
};

enum class ValidityFormat : DWORD { None, Relative, Enhanced, Absolute };

// Text in the default alphabet is packed from bit 0 and counted in septets. UCS-2 is big-endian and counted in
// characters.
struct UserData {
    DWORD headerLength = 0;
    DWORD textLength = 0;
    BYTE header[256] = {};  // without its length octet
    BYTE text[512] = {};
};

// What differs between the types of message. All fill the same room.

struct DeliverFields {
    AddressRecord originator;
    ProtocolId protocolId{};
    DataCodingRecord coding;
    CalendarTime centreTime;  // in UTC
    UserData userData;
    BYTE reserved[856] = {};
};

struct SubmitFields {
    AddressRecord destination;
    ProtocolId protocolId{};
    DataCodingRecord coding;
    ValidityFormat validityFormat{};
    CalendarTime validity;  // in UTC, or a duration
    UserData userData;
    BYTE reserved[852] = {};
};

struct StatusReportFields {
    DWORD reference = 0;
    AddressRecord recipient;
    CalendarTime centreTime;     // in UTC
    CalendarTime dischargeTime;  // in UTC
    DeliveryStatus status{};
    ProtocolId protocolId{};
    DataCodingRecord coding;
    UserData userData;
    BYTE reserved[832] = {};
};

struct CommandFields {
    ProtocolId protocolId{};
    DWORD commandType = 0;  // TP-CT in a record that was read, TP-CT + 1 in one to be sent or written
    DWORD messageNumber = 0;
    AddressRecord destination;
    DWORD dataLength = 0;
    BYTE data[256] = {};
    BYTE reserved[1412] = {};
};

struct RawFields {
    DWORD length = 0;
    BYTE tpdu[2208] = {};
};

enum class GeographicalScope : DWORD { CellImmediate = 1, Cell, Network, LocationArea };

struct BroadcastFields {
    GeographicalScope scope{};
    DWORD messageCode = 0;
    DWORD updateNumber = 0;
    DWORD messageId = 0;
    DataCodingRecord coding;
    DWORD totalPages = 0;
    DWORD pageNumber = 0;
    DWORD textLength = 0;  // in octets, whatever the alphabet
    BYTE text[512] = {};
    BYTE reserved[1640] = {};
};

enum class MessageType : DWORD {
    Deliver = 0x10001,
    StatusReport = 0x10002,
    Submit = 0x20001,
    Command = 0x20002,
    Raw = 0x20004,  // a TPDU of the client's own making
    Broadcast = 0x40001,
};

namespace MessageFlag {
inline constexpr DWORD MoreToSend = 0x1;
inline constexpr DWORD ReplyPath = 0x2;
inline constexpr DWORD Header = 0x4;
inline constexpr DWORD RejectDuplicates = 0x8;
inline constexpr DWORD ReportIndicated = 0x10;
inline constexpr DWORD ReportRequested = 0x20;
inline constexpr DWORD AnswersCommand = 0x40;
}  // namespace MessageFlag

// Notify::Message and its kin; with a MessageStatus behind it Ioctl::WriteMsg, with SendOption bits Ioctl::SendMsg.
struct MessageRecord {
    static constexpr DWORD kServiceCentre = 0x1;
    static constexpr DWORD kType = 0x2;
    static constexpr DWORD kFlags = 0x4;
    static constexpr DWORD kOriginator = 0x8;
    static constexpr DWORD kRecipient = 0x10;
    static constexpr DWORD kDestination = 0x20;
    static constexpr DWORD kCentreTime = 0x40;
    static constexpr DWORD kReportedCentreTime = 0x80;
    static constexpr DWORD kDischargeTime = 0x100;
    static constexpr DWORD kProtocolId = 0x200;
    static constexpr DWORD kCoding = 0x800;
    static constexpr DWORD kStatus = 0x1000;
    static constexpr DWORD kReference = 0x2000;  // for a command, its message number
    static constexpr DWORD kValidityFormat = 0x4000;
    static constexpr DWORD kValidity = 0x8000;
    static constexpr DWORD kCommandType = 0x10000;
    static constexpr DWORD kBroadcastFields = 0x7E0000;
    static constexpr DWORD kHeader = 0x4800000;      // two bits: the header and its length
    static constexpr DWORD kTextLength = 0x1000000;  // for a raw message, its length
    static constexpr DWORD kCommandDataLength = 0x2000000;
    static constexpr DWORD kText = 0x8000000;
    static constexpr DWORD kCommandData = 0x10000000;

    MessageRecord() : raw{} {}

    DWORD cbSize = sizeof(MessageRecord);
    DWORD params = 0;
    AddressRecord serviceCentre;
    MessageType type{};
    DWORD flags = 0;
    union {
        DeliverFields deliver;
        SubmitFields submit;
        StatusReportFields statusReport;
        CommandFields command;
        RawFields raw;
        BroadcastFields broadcast;
    };
};
static_assert(sizeof(MessageRecord) == 2756 && offsetof(MessageRecord, raw) == 544);
static_assert(offsetof(MessageRecord, deliver.userData.text) == 1388);
static_assert(offsetof(MessageRecord, submit.userData.text) == 1392);
static_assert(offsetof(MessageRecord, statusReport.userData.text) == 1412);
static_assert(offsetof(MessageRecord, command.data) == 1088);
static_assert(offsetof(MessageRecord, broadcast.totalPages) == 592 && offsetof(MessageRecord, broadcast.text) == 604);

namespace SendOption {
inline constexpr DWORD MoreFollow = 0x1;  // keep the link to the network open
}

// Stored messages.

enum class MessageStorage : DWORD { Unknown, Broadcast, Sim, StatusReports };
enum class MessageStatus : DWORD { Unknown, ReceivedUnread, ReceivedRead, StoredUnsent, StoredSent };

// Ioctl::ReadMsg
struct MessageInSimRecord {
    static constexpr DWORD kStatus = 0x2;
    static constexpr DWORD kMessage = 0x4;

    DWORD cbSize = sizeof(MessageInSimRecord);
    DWORD params = 0;
    DWORD index = 0;  // not filled in
    MessageStatus status{};
    MessageRecord message;
};
static_assert(sizeof(MessageInSimRecord) == 2772);

// Notify::MessageInSim, Notify::BroadcastMessageInSim and Notify::StatusReportInSim
struct StoredMessageRecord {
    static constexpr DWORD kAllFields = 0x3;

    DWORD cbSize = sizeof(StoredMessageRecord);
    DWORD params = kAllFields;
    MessageStorage storage{};
    DWORD index = 0;
};
static_assert(sizeof(StoredMessageRecord) == 16);

// Settings.

enum class MessageService : DWORD { Unknown, Phase2, Phase2Plus };

struct StorageUse {
    MessageStorage location{};
    DWORD used = 0;
    DWORD total = 0;
};

// Ioctl::GetMsgServiceOptions and Ioctl::SetMsgServiceOptions
struct MsgServiceOptionsRecord {
    static constexpr DWORD kService = 0x1;
    static constexpr DWORD kCapabilities = 0x2;
    // Each location's bit is followed by those of its two counts.
    static constexpr DWORD kReadLocation = 0x4;
    static constexpr DWORD kWriteLocation = 0x20;
    static constexpr DWORD kReceiveLocation = 0x100;
    static constexpr DWORD kAllFields = 0x7FF;

    // The bits of `capabilities`.
    static constexpr DWORD kCanReceive = 0x10000;
    static constexpr DWORD kCanSend = 0x20000;
    static constexpr DWORD kCanReceiveBroadcasts = 0x40000;

    DWORD cbSize = sizeof(MsgServiceOptionsRecord);
    DWORD params = 0;
    MessageService service{};
    DWORD capabilities = 0;
    StorageUse read;
    StorageUse write;
    StorageUse receive;
};
static_assert(sizeof(MsgServiceOptionsRecord) == 52);

// Notify::MessageStorageChanged
struct MsgStorageLocationsRecord {
    static constexpr DWORD kRead = 0x1;
    static constexpr DWORD kWrite = 0x2;
    static constexpr DWORD kReceive = 0x4;

    DWORD cbSize = sizeof(MsgStorageLocationsRecord);
    DWORD params = 0;
    MessageStorage read{};
    MessageStorage write{};
    MessageStorage receive{};
};
static_assert(sizeof(MsgStorageLocationsRecord) == 20);

// Ioctl::GetMsgConfig and Ioctl::SetMsgConfig
struct MsgConfigRecord {
    static constexpr DWORD kServiceCentre = 0x1;

    DWORD cbSize = sizeof(MsgConfigRecord);
    DWORD params = 0;
    AddressRecord serviceCentre;
};
static_assert(sizeof(MsgConfigRecord) == 536);

// Ioctl::GetCellBroadcastMsgConfig and Ioctl::SetCellBroadcastMsgConfig. Ranges of message identifiers follow it, each
// as two DWORDs, the first and the last; cbSize counts them in.
struct CellBroadcastConfigRecord {
    static constexpr DWORD kRanges = 0x1;
    static constexpr DWORD kLanguages = 0x2;
    static constexpr DWORD kAccept = 0x4;

    DWORD cbSize = sizeof(CellBroadcastConfigRecord);
    DWORD params = 0;
    DWORD languages = 0;
    BOOL accept = FALSE;
};
static_assert(sizeof(CellBroadcastConfigRecord) == 16);

// Notify::HomeScreenBroadcast: a page as plain, terminated text.
struct HomeScreenTextRecord {
    WCHAR text[256] = {};
};

// Ioctl::GetSMSNLTableList gives one for each national language: its locking-shift and single-shift tables
// (3GPP TS 23.038 clause 6.2.1.2).
struct NLTableRecord {
    static constexpr DWORD kLanguage = 0x1;
    static constexpr DWORD kLocale = 0x2;
    static constexpr DWORD kLockingDecode = 0x4;
    static constexpr DWORD kSingleDecode = 0x8;
    static constexpr DWORD kLockingEncode = 0x10;
    static constexpr DWORD kSingleEncode = 0x20;

    using DecodeTable = WCHAR[129];  // by code, and a 0
    using EncodeTable = WORD[129][2];

    DWORD cbSize = 0;
    DWORD params = 0;
    BYTE language = 0;
    BYTE reserved1 = 0;
    WORD localePrimaryLanguage = 0;
    DWORD reserved2 = 0;
    DecodeTable lockingDecode = {};
    DecodeTable singleDecode = {};
    EncodeTable lockingEncode = {};
    EncodeTable singleEncode = {};
    DWORD lockingEncodeCount = 0;
    DWORD singleEncodeCount = 0;
};
static_assert(sizeof(NLTableRecord) == 1572 && offsetof(NLTableRecord, lockingEncode) == 532);

}  // namespace vantor
