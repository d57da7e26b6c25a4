#include "sub_code_bench.h"

namespace vantor::test {
namespace {

class CellInfo : public RunningSubCodeTest {
protected:
    void Register(const std::string& numeric, int technology) {
        modem.Always("AT+COPS=3,2;+COPS?", "+COPS: 0,2,\"" + numeric + "\"," + std::to_string(technology) + "\r\n0\r");
        modem.Send("+CREG: 1,\"0A0B\",\"0C0D\"\r\n");
        modem.AnswerAll();
    }
};

TEST_F(CellInfo, VolunteeredCellsAreDroppedEvenInsideAReply) {
    const std::string reports = "+2GNCELL: \"1\",2,1,\"3\",4\r\n+3GNCELL: 1,2,4000000000,3\r\n";
    EXPECT_THAT(Report(reports), IsEmpty());
    EXPECT_THAT(Exchange("AT+HSDPA?\r", reports + "+HSDPA: 1\r\n0\r", 127), SucceedsWith(1));
}

}  // namespace
}  // namespace vantor::test
