#include "support/bench.h"
#include "vantor/fax.h"

namespace vantor::test {
namespace {

using FaxResults = RunningDriverTest;

TEST_F(FaxResults, EachLineBecomesItsNotification) {
    const Bytes id = Pack(DevSpecificStringResult{.text = "+44 20"});
    const Bytes session = Pack(44, 0x1FF, 1, 2, 3, 4, 5, 6, 7, 8, 9);
    const struct {
        std::string line;
        DWORD code;
        Bytes data;
    } cases[] = {
        {"+FCO", 0x80000021, {}},
        {"+FCI:\"+44 20\"", 0x80000022, id},
        {"+FIS:1,2,3,4,5,6,7,8,9", 0x80000023, session},
        {"+FCS:1,2,3,4,5,6,7,8,9", 0x80000024, session},
        {"+FHS:4A", 0x80000025, Pack(0x4A)},
        {"+FET:10", 0x80000026, Pack(10)},
        {"+FPS:1,2,3,4,5", 0x80000027, Pack(28, 0x1F, 1, 2, 3, 4, 5)},
        {"+FTI:\"+44 20\"", 0x80000028, id},
        {"+FPI:\"+44 20\"", 0x80000029, id},
    };
    for (const auto& test : cases) {
        EXPECT_THAT(Report(test.line + "\r\n"), ElementsAre(HasCodeAndData(test.code, test.data))) << test.line;
    }
    EXPECT_THAT(Report("+FPS:1,2,3,4\r\n+FCI:\"open\r\n+FHS:\r\n"), IsEmpty());
}

}  // namespace
}  // namespace vantor::test
