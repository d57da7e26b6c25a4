/*
 * Checks how the driver reads the phonebook reference file of a USIM and uses it to address the
 * phonebook files. Files for which it can work out the modem's index are reached with AT+PHSM and
 * that index, others with AT+CRSM and the file number. The tests bring a card up with chosen
 * records, count the reads, and then ask for a file's status to see which route is taken. A table
 * taken whole is kept for later start-ups, and one with a failure in it is read again.
 */
#include "services/sim/sim_files_bench.h"

namespace vantor::test {
namespace {

// The transfer setting has to be in the registry before the driver starts, so SetUp does both in
// that order.
class PhonebookReference : public SimFilesTest {
protected:
    void SetUp() override {
        Set(Key::Driver, "EnableTransferToPHSM", 1U);
        Start();
    }

    // Brings a USIM up whose EF_PBR has these records of 64 bytes, an empty one being unreadable. Gives the reads.
    std::vector<std::string> BringUpWith(std::vector<std::string> records) {
        const auto size = static_cast<WORD>(records.size() * 64);
        // The size goes into the status with its high byte first: two records are 128 bytes, 0080.
        const std::string sizeHex = BytesToHex(Bytes{static_cast<BYTE>(size >> 8), static_cast<BYTE>(size)});
        std::map<std::string, std::string> files{
            {"AT+PHSM=192,0,0,0,15\r", "+PHSM: 144,0,\"0000" + sizeHex + "4F30040011F0AA01020140\"\r\n0\r"}};
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Has to be noted before the padding, after which no record is empty any more.
            const bool readable = !records[i].empty();
            records[i].resize(128, 'F');
            // Index 0 is the reference file itself. For an unreadable record the command succeeds
            // and the SIM's own status, 106,130, reports the failure.
            files["AT+PHSM=178,0," + std::to_string(i + 1) + ",4,64\r"] =
                readable ? "+PHSM: 144,0,\"" + records[i] + "\"\r\n0\r" : "+PHSM: 106,130\r\n0\r";
        }
        auto commands = BringSimUp(2, "262011234567890", files);
        // What remains is the status query and one read per record, so a test can tell from the
        // count whether the table was read.
        std::erase_if(commands, [](const std::string& command) { return !command.starts_with("AT+PHSM"); });
        return commands;
    }

    // The command by which that file is reached, up to its operands.
    std::string RouteOf(DWORD file) {
        client.Request(Ioctl::GetSimRecordStatus, file);
        const std::string command = modem.Next();
        modem.Reply(kError);
        return command.substr(0, command.find(",0,0,15\r"));
    }
};

// The index follows from the tag, the record and the repetition. Tag C0 is 50 in the first record
// and 60 in the second; C4 is 6 and then 16, and its next occurrence in the second record is 17. A
// file whose tag or position has no index keeps the ordinary route, with its number in decimal:
// 0x4F4C is 20300.
TEST_F(PhonebookReference, EachListedFileGetsTheModemsIndex) {
    EXPECT_THAT(BringUpWith({"A80DC0034F3A01C1024F4AC4024F3CAA08C2024F4B99024F4C",
                             "A808C0024F3BC4024F11A90CC4024F12C3024F13C2024F14"}),
                SizeIs(3));
    for (const auto& [file, index] : {std::pair{0x4F30, 0},
                                      {0x4F3A, 50},
                                      {0x4F4A, 1},
                                      {0x4F3C, 6},
                                      {0x4F4B, 44},
                                      {0x4F3B, 60},
                                      {0x4F11, 16},
                                      {0x4F12, 17},
                                      {0x4F13, 41}}) {
        EXPECT_EQ(RouteOf(file), "AT+PHSM=192," + std::to_string(index));
    }
    EXPECT_EQ(RouteOf(0x4F4C), "AT+CRSM=192,20300");
    EXPECT_EQ(RouteOf(0x4F14), "AT+CRSM=192,20244");

    EXPECT_THAT(
        AskSim("AT+PHSM=178,50,3,4,2\r", "+PHSM: 144,0,41FF\r\n0\r", Access(SimCommand::ReadRecord, 0x4F3A, 3, 4, 2)),
        Gives("41FF"));
    // 0xB0 is 176 bytes in records of 0x1C, 28 bytes, which makes 6 whole records.
    EXPECT_THAT(Ask("AT+PHSM=192,50,0,0,15\r", "+PHSM: 144,0,000000B04F3A040011F0AA0102011C\r\n0\r",
                    Ioctl::GetSimRecordStatus, 0x4F3A),
                SucceedsWith(20, 7, 3, 6, 28));
    EXPECT_THAT(BringUpWith({"A800"}), IsEmpty()) << "a whole table is read only once";
}

TEST_F(PhonebookReference, AFailedRecordShiftsNoIndexAndIsReadAgain) {
    BringUpWith({"", "A804C0024F3B"});
    // The second record keeps its offset of 10 although the first could not be read.
    EXPECT_EQ(RouteOf(0x4F3B), "AT+PHSM=192,60");

    EXPECT_THAT(BringUpWith({"A804C0024F3A", "A804C0024F3B"}), SizeIs(3));
    EXPECT_EQ(RouteOf(0x4F3A), "AT+PHSM=192,50");
    EXPECT_EQ(RouteOf(0x4F3B), "AT+PHSM=192,60");
}

TEST_F(PhonebookReference, AFileThatCannotBeTakenWholeIsReadAgain) {
    // A stray byte behind the template, an inner length and an outer length that run past the
    // data. The file in front of the damage is still used, but the table does not count as
    // complete, so each pass sees a new read.
    for (const char* broken : {"A804C0024F3A77", "A808C0024F3AC17F4F4A", "A87FC0024F3A"}) {
        EXPECT_THAT(BringUpWith({broken}), SizeIs(2)) << broken;
        EXPECT_EQ(RouteOf(0x4F3A), "AT+PHSM=192,50");
        EXPECT_EQ(RouteOf(0x4F4A), "AT+CRSM=192,20298");
    }

    std::string fifteenFiles = "A83C";
    // Fifteen entries of four bytes are 60, the 3C in the header. Three such records list 45
    // files, more than the table takes.
    for (int i = 0; i < 15; ++i) fifteenFiles += "C4024F11";
    EXPECT_THAT(BringUpWith({fifteenFiles, fifteenFiles, fifteenFiles}), SizeIs(4));
    EXPECT_THAT(Journal(), Contains(HasSubstr("RIL_Init: USIM EF Table is full.")));

    // Five records are too many: the status is asked for, and no record is read.
    EXPECT_THAT(BringUpWith(std::vector<std::string>(5, "A800")), ElementsAre("AT+PHSM=192,0,0,0,15\r"));
}

}  // namespace
}  // namespace vantor::test
