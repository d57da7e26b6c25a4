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

TEST_F(CellInfo, A2GReplyGivesAtMostSixNeighbours) {
    Register("310260", 3);
    std::string reply = "\r\n+Q2GNCELL: \"1234ABCD\",200,8";
    for (const char digit : std::string_view("12345678")) reply += std::string(",\"F000") + digit + "\",2" + digit;
    const auto info = Exchange("AT+Q2GNCELL\r", reply + "\r\n0\r", 3107).As<CellInfoRecord>();

    EXPECT_EQ(info.last_seen.year, platform::LocalTime().year);
    EXPECT_EQ(info.rssi, -56);
    EXPECT_EQ(Raw(info.radio_type), 6U);
    EXPECT_EQ(info.cell_id, 0xABCDU);
    EXPECT_EQ(info.location_area_code, 0x1234);
    EXPECT_EQ(info.mobile_country_code, 310);
    EXPECT_EQ(info.mobile_network_code, 260);
    EXPECT_EQ(info.number_of_neighbor_cell, 6U);
    EXPECT_THAT(info.neighbor_cell_id, ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_THAT(info.neighbor_cell_lac, Each(0xF));
    EXPECT_THAT(info.neighbor_cell_rssi, ElementsAre(21, 22, 23, 24, 25, 26));

    EXPECT_THAT(Exchange("AT+Q2GNCELL\r", "+Q2GNCELL: \"1\",2,2,\"3\",4\r\n0\r", 3107), FailsWith(E_FAIL));
    EXPECT_THAT(Journal(), Contains(HasSubstr("ParseQ2GNCell() - Error - 2")));
}

TEST_F(CellInfo, A3GReplyIsFilledUpFromTheReports) {
    Register("23415", 2);
    modem.Send("@ZYTCSQ: 3\r\n");
    const auto info = Exchange("AT+Q3GNCELL\r", "+Q3GNCELL: \"ABCDEF1\",70,1,301,80\r\n0\r", 3107).As<CellInfoRecord>();

    EXPECT_EQ(info.rssi, 16);
    EXPECT_EQ(Raw(info.radio_type), 9U);
    EXPECT_EQ(info.cell_id, 0U);
    EXPECT_EQ(info.location_area_code, 0x0A0B);
    EXPECT_EQ(info.mobile_network_code, 15);
    EXPECT_EQ(info.ucid, 0xABCDEF1U);
    EXPECT_EQ(info.rscp, 70U);
    EXPECT_THAT(info.neighbor_cell_psc, ElementsAre(301, 0, 0, 0, 0, 0));
    EXPECT_THAT(info.neighbor_cell_rscp, ElementsAre(80, 0, 0, 0, 0, 0));
    EXPECT_THAT(Answer(55), SucceedsWith(2));
}

TEST_F(CellInfo, OtherNetworksAreNotSupported) {
    Register("23415", 7);
    EXPECT_EQ(Request(3107), E_NOTIMPL);
}

TEST_F(CellInfo, VolunteeredCellsAreDroppedEvenInsideAReply) {
    const std::string reports = "+2GNCELL: \"1\",2,1,\"3\",4\r\n+3GNCELL: 1,2,4000000000,3\r\n";
    EXPECT_THAT(Report(reports), IsEmpty());
    EXPECT_THAT(Exchange("AT+HSDPA?\r", reports + "+HSDPA: 1\r\n0\r", 127), SucceedsWith(1));
}

}  // namespace
}  // namespace vantor::test
