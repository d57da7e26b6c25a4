// What a client finds in its queue: completions of its own requests, and notifications sent to all clients.
#pragma once

#include "vantor/types.h"

namespace vantor {

// The head of every record; its data follows.
struct RILDRVNOTIFICATION {
    DWORD cbSize = 0;        // set by the client to the size of its buffer
    DWORD cbSizeNeeded = 0;  // head and data; when this exceeds cbSize, the record has stayed in the queue
    DWORD dwCode = 0;        // a Result or a Notify
    HRESULT requestId = 0;   // 0 for a notification
};
static_assert(sizeof(RILDRVNOTIFICATION) == 16);

enum class Result : DWORD {
    Ok = 1,
    NoCarrier = 2,
    Error = 3,  // the data is an HRESULT; see errors.h
    NoDialTone = 4,
    Busy = 5,
    NoAnswer = 6,
    CallAborted = 7,
};

// Bits 16 to 23 give the class; the device's own codes have bit 31 set.
enum class Notify : DWORD {
    Ring = 0x00010001,
    Connect = 0x00010002,
    Disconnect = 0x00010003,
    DataServiceNegotiated = 0x00010004,
    CallStateChanged = 0x00010005,
    ExclusiveModeEntered = 0x00010006,
    ExclusiveModeLeft = 0x00010007,
    ExclusiveHangup = 0x00010008,
    HscsdNegotiated = 0x00010009,
    CallProgress = 0x0001000B,
    CurrentLineChanged = 0x0001000C,
    PacketDomainEvent = 0x0001000D,

    Message = 0x00020001,
    BroadcastMessage = 0x00020002,
    StatusReport = 0x00020003,
    MessageStored = 0x00020004,
    MessageDeleted = 0x00020005,
    MessageStorageChanged = 0x00020006,
    MessageInSim = 0x00020007,
    BroadcastMessageInSim = 0x00020008,
    StatusReportInSim = 0x00020009,

    RegistrationStatus = 0x00040001,
    CallMeter = 0x00040002,
    GprsRegistrationStatus = 0x00040004,
    SystemType = 0x00040005,
    SystemCapability = 0x00040007,
    Location = 0x00040008,

    CallerId = 0x00080001,
    DialedId = 0x00080002,
    CallWaiting = 0x00080003,
    UssdData = 0x00080004,
    IntermediateSupService = 0x00080005,
    UnsolicitedSupService = 0x00080006,

    PhonebookEntryStored = 0x00100001,
    PhonebookEntryDeleted = 0x00100002,
    PhonebookStorageChanged = 0x00100003,

    ToolkitCommand = 0x00200001,
    ToolkitCallSetup = 0x00200002,
    ToolkitEvent = 0x00200003,
    ToolkitSessionEnd = 0x00200004,

    SimNotAccessible = 0x00400001,
    SignalQuality = 0x00400005,
    SimDataChanged = 0x00400008,
    AtTraffic = 0x00400009,
    SimStatus = 0x00400010,
    OperatorNamesChanged = 0x00400011,
    NetworkTime = 0x00400012,

    EquipmentState = 0x00800001,
    RadioPresence = 0x00800002,

    RoutedBroadcastMessage = 0x80000002,
    HomeScreenBroadcast = 0x80000004,
    UssdActionRequired = 0x80000005,
    SimSwitched = 0x8000000B,
    LineBusy = 0x8000000C,
    HomeZone = 0x8000000D,
    AccessTechnology = 0x80000014,
    VideoRing = 0x80000020,
    FaxConnected = 0x80000021,
    FaxRemoteId = 0x80000022,
    FaxRemoteCapabilities = 0x80000023,
    FaxSessionParameters = 0x80000024,
    FaxHangup = 0x80000025,
    FaxPostPage = 0x80000026,
    FaxPageStatus = 0x80000027,
    FaxTransmitId = 0x80000028,
    FaxPollingId = 0x80000029,
    DisconnectedCallId = 0x8000002A,
    IncomingCallId = 0x8000002B,
    ForwardingChanged = 0x80000030,
    ContextState = 0x80000031,
    VideoCallDisconnected = 0x80000032,
    MessageCopy = 0x80000033,
    VoiceMailIndication = 0x80000034,
    DisconnectCause = 0x80000035,
    VendorUssd = 0x80000036,
    RejectCause = 0x80000037,
    ContextDeactivated = 0x80000038,
    PcscfAddress = 0x8000003A,
    SimInitialised = 0x8000003B,
    SimApplicationReset = 0x8000003C,
    SimSessionReset = 0x8000003D,
    FirmwareUpdateList = 0x80000048,
    RejectedNumber = 0x80000049,
    UssdTerminated = 0x80000050,
    RingToneTerminated = 0x80000053,
    EmergencyCallsOnly = 0x800007FE,
    EmergencyCallsOnlyEnded = 0x800007FF,
};

// Notify::AtTraffic
struct AtTrafficRecord {
    DWORD cbSize = sizeof(AtTrafficRecord);
    DWORD length = 0;
    char text[260] = {};
};
static_assert(sizeof(AtTrafficRecord) == 268);

}  // namespace vantor
