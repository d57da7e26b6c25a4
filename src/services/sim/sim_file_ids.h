// The numbers by which the SIM's commands and files are known (3GPP TS 51.011, TS 31.102, and CPHS 4.2).
#pragma once

#include "core/util/value_map.h"
#include "vantor/sim_files.h"

namespace vantor {

namespace SimInstruction {
inline constexpr DWORD ReadBinary = 176;
inline constexpr DWORD ReadRecord = 178;
inline constexpr DWORD GetResponse = 192;
inline constexpr DWORD UpdateBinary = 214;
inline constexpr DWORD UpdateRecord = 220;
inline constexpr DWORD Status = 242;
}  // namespace SimInstruction

inline constexpr Mapping<DWORD, SimCommand> kSimInstructions[] = {
    {SimInstruction::ReadBinary, SimCommand::ReadBinary},     {SimInstruction::ReadRecord, SimCommand::ReadRecord},
    {SimInstruction::GetResponse, SimCommand::GetResponse},   {SimInstruction::UpdateBinary, SimCommand::UpdateBinary},
    {SimInstruction::UpdateRecord, SimCommand::UpdateRecord}, {SimInstruction::Status, SimCommand::Status},
};

// As P2 of a record command: P1 is the number of the record.
inline constexpr DWORD kAbsoluteRecordMode = 4;

// As P3 of GET RESPONSE: the length of a file's description.
inline constexpr DWORD kElementaryFileInfoLength = 15;
inline constexpr DWORD kDirectoryInfoLength = 22;

namespace EF {
inline constexpr DWORD DIR = 0x2F00;       // the card's applications
inline constexpr DWORD PBR = 0x4F30;       // phonebook reference
inline constexpr DWORD LP = 0x6F05;        // language preference
inline constexpr DWORD IMSI = 0x6F07;      // subscriber identity
inline constexpr DWORD CFF = 0x6F13;       // CPHS call-forwarding flags
inline constexpr DWORD ONS = 0x6F14;       // CPHS operator name
inline constexpr DWORD CSP = 0x6F15;       // CPHS customer service profile
inline constexpr DWORD Mailbox = 0x6F17;   // CPHS mailbox numbers
inline constexpr DWORD Services = 0x6F38;  // service table
inline constexpr DWORD ADN = 0x6F3A;       // phonebook
inline constexpr DWORD MSISDN = 0x6F40;    // own numbers
inline constexpr DWORD SMSP = 0x6F42;      // message parameters
inline constexpr DWORD CBMI = 0x6F45;      // cell-broadcast identifiers
inline constexpr DWORD SPN = 0x6F46;       // service provider name
inline constexpr DWORD EXT1 = 0x6F4A;      // overflow of long numbers, the CPHS mailbox's among them
inline constexpr DWORD CBMIR = 0x6F50;     // ranges of cell-broadcast identifiers
inline constexpr DWORD ECC = 0x6FB7;       // emergency call codes
inline constexpr DWORD PNN = 0x6FC5;       // network names
inline constexpr DWORD OPL = 0x6FC6;       // operator list
inline constexpr DWORD MBDN = 0x6FC7;      // mailbox numbers
inline constexpr DWORD EXT6 = 0x6FC8;      // overflow of long mailbox numbers
inline constexpr DWORD MWIS = 0x6FCA;      // messages waiting
inline constexpr DWORD CFIS = 0x6FCB;      // call-forwarding indication
inline constexpr DWORD SPDI = 0x6FCD;      // service provider display information
}  // namespace EF

}  // namespace vantor
