#include "sub_code_bench.h"

namespace vantor::test {
namespace {

class Diagnostics : public SubCodeTest {
protected:
    std::optional<DWORD> DifferencesFrom(const std::string& values) {
        platform::registry::DeleteValue(Key::Driver, "NVCompareResult");
        modem.Always("AT@RADIOCUST\r", "\r\n@RADIOCUST: " + values + "\r\n0\r");
        Start();
        return Get(Key::Driver, "NVCompareResult");
    }
};

TEST_F(Diagnostics, TheModemsCustomisationIsComparedAtStartUp) {
    EXPECT_EQ(DifferencesFrom("2,0,5,1,12,8,6,1"), 0U);
    EXPECT_EQ(DifferencesFrom("0,0,4,1,12,6,6,1"), 0x25U);
    EXPECT_EQ(DifferencesFrom("2,0,5,1,12,8,6"), std::nullopt);

    Set(Key::Oem, "DisH", 7U);
    Set(Key::Driver, "MSCMode", 10U);
    Set(Key::Driver, "HSUPACat", 4U);
    Set(Key::Driver, "IMEISVN", 120U);
    EXPECT_EQ(DifferencesFrom("2,0,5,1,10,8,4,120"), 0xC0U);
}

TEST_F(Diagnostics, TheAudioToolIsWarnedOfATableDump) {
    Start();
    const Event dump = Event::Named("AUDIOTABLEDUMP", Event::AutoReset);
    for (const DWORD enabled : {0, 1}) {
        Set(Key::Driver, "AUDIOTABLEDUMP", enabled);
        Exchange("AT@AC\r", kOk, 51, Text("AT@AC\r"));
        EXPECT_EQ(dump.Wait(0ms), enabled == 1);
    }
}

}  // namespace
}  // namespace vantor::test
