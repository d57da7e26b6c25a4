#include "sub_code_bench.h"

namespace vantor::test {
namespace {

class FieldTestReports : public RunningSubCodeTest {
protected:
    Record Query(DWORD subCode, const std::string& name, const std::string& fields) {
        return Exchange("AT$" + name + "?\r", "$" + name + ": " + fields + "\r\n0\r", subCode);
    }
};

// A record in its own order: for each array its type (n, t or q), its length, and the places on the line of its
// first field and from one to the next. Every field's value is its place, counted from 1.
struct Array {
    char type;
    int count;
    int first;
    int step = 1;
    std::size_t padding = 0;
};

TEST_F(FieldTestReports, EveryFieldLandsInItsPlace) {
    const struct {
        DWORD firstSubCode;
        std::vector<std::string> names;
        DWORD mask;
        std::vector<Array> arrays;
    } cases[] = {
        {132,
         {"GSM"},
         0x1FFFF,
         {{'n', 1, 1}, {'q', 3, 2}, {'t', 6, 5}, {'n', 1, 11}, {'q', 2, 12}, {'n', 3, 14}, {'t', 1, 17, 1, 4}}},
        {133, {"GPRS"}, 0x1FFFF, {{'n', 14, 1}, {'t', 1, 15}, {'n', 2, 16}}},
        {134, {"AMR"}, 0x7F, {{'n', 7, 1}}},
        {135, {"2G_RESEL_PARA"}, 0x1F, {{'n', 5, 1}}},
        {136,
         {"2G_RESEL_STATUS"},
         0x7FFFC3,
         {{'n', 1, 1}, {'t', 1, 2}, {'n', 1, 3}, {'n', 4, 4, 4}, {'n', 4, 5, 4}, {'t', 4, 6, 4}, {'t', 4, 7, 4}}},
        {137, {"3G_RESEL_PARA"}, 0x1FFFFF, {{'n', 1, 1}, {'t', 5, 2}, {'n', 8, 7}, {'t', 6, 15}, {'n', 1, 21}}},
        {138,
         {"3G_RESEL_STATUS"},
         0x781FFF,
         {{'n', 2, 1},
          {'t', 1, 3},
          {'n', 4, 4},
          {'n', 4, 8, 6},
          {'n', 4, 9, 6},
          {'t', 4, 10, 6},
          {'t', 4, 11, 6},
          {'t', 4, 12, 6},
          {'t', 4, 13, 6},
          {'n', 1, 32},
          {'n', 2, 33, 3},
          {'t', 2, 34, 3},
          {'t', 2, 35, 3}}},
        {139, {"WCDMA"}, 0x1FFF, {{'n', 3, 1}, {'t', 1, 4}, {'n', 7, 5}, {'t', 2, 12}}},
        {140, {"L3_RRC_SIGNAL"}, 0x3, {{'n', 10, 1, 2}, {'n', 10, 2, 2}}},
        {141, {"PRACH_RACH_INFO"}, 0x1F, {{'t', 1, 1}, {'n', 3, 2}, {'t', 1, 5}}},
        {142,
         {"3G_DCH_STATUS_A", "3G_DCH_STATUS_M", "3G_DCH_STATUS_D"},
         0x1F,
         {{'t', 1, 1}, {'n', 5, 2, 4, 4}, {'n', 5, 3, 4, 4}, {'n', 5, 4, 4, 4}, {'n', 5, 5, 4, 4}}},
        {145, {"3G_NEIGHBOR_ST", "3G_NEIGHBOR_ST_2"}, 0x7, {{'n', 22, 1}}},
        {147, {"3G_BLER_STATUS"}, 0x1F, {{'n', 2, 1}, {'n', 8, 3, 3}, {'n', 8, 4, 3}, {'n', 8, 5, 3}}},
        {148,
         {"3G_DL_TF_STATUS", "3G_DL_TF_STATUS_2", "3G_DL_TF_STATUS_3"},
         0xFFF,
         {{'n', 10, 1}, {'n', 5, 11, 2}, {'n', 5, 12, 2}}},
        {151,
         {"3G_UL_TF_STATUS"},
         0x7F,
         {{'n', 1, 1}, {'n', 3, 2, 6}, {'n', 3, 3, 6}, {'n', 3, 4, 6}, {'n', 3, 5, 6}, {'n', 3, 6, 6}, {'n', 3, 7, 6}}},
        {152,
         {"3G_DL_RLC_AM_ST", "3G_UL_RLC_AM_ST"},
         0xF,
         {{'n', 1, 1}, {'n', 4, 2, 3}, {'n', 4, 3, 3}, {'n', 4, 4, 3}}},
        {154, {"HSDPA_CQI_STATUS"}, 0x1, {{'n', 10, 1}}},
        {155, {"3G_AGC_STATUS"}, 0x3, {{'t', 10, 1, 2}, {'t', 10, 2, 2}}},
        {156, {"3G_RESEL_EVENT"}, 0x7, {{'n', 10, 1, 3}, {'n', 10, 2, 3}, {'n', 10, 3, 3}}},
        {157, {"3G_DL_TF_COMB_ST"}, 0x1F, {{'n', 3, 1}, {'t', 2, 4}}},
        {158, {"3G_DL_TF_COMB_ST_2", "3G_DL_TF_COMB_ST_3"}, 0x7, {{'t', 3, 1}}},
    };
    for (const auto& [firstSubCode, names, mask, arrays] : cases) {
        Bytes record = Pack(mask);
        std::map<int, std::string> fields;
        for (const Array& array : arrays) {
            for (int i = 0, place = array.first; i < array.count; ++i, place += array.step) {
                const std::string value = std::to_string(place);
                fields[place] = array.type == 'q' ? '"' + value + '"' : value;
                record = Pack(record, array.type == 'n' ? Pack(place) : Text(value, 16));
            }
            record.resize(record.size() + array.padding);
        }
        std::string line;
        for (const auto& [place, value] : fields) line += (place > 1 ? "," : "") + value;

        DWORD subCode = firstSubCode;
        for (const std::string& name : names) EXPECT_THAT(Query(subCode++, name, line), SucceedsWith(record)) << name;
    }
}

TEST_F(FieldTestReports, EmptyFieldsLeaveTheirBitsClearAndLongTextsAreCut) {
    EXPECT_THAT(Query(135, "2G_RESEL_PARA", "1,,3,4,5"), SucceedsWith(0x1D, 1, 0, 3, 4, 5));
    EXPECT_THAT(Query(154, "HSDPA_CQI_STATUS", ",,,,,,,,,"), SucceedsWith(Bytes(44)));
    EXPECT_THAT(Query(158, "3G_DL_TF_COMB_ST_2", "0123456789abcdefgh,,-7,extra"),
                SucceedsWith(0x5, Text("0123456789abcde"), Bytes(16), Text("-7", 16)));
}

TEST_F(FieldTestReports, OnlyTheOptionalFieldsMayBeMissing) {
    EXPECT_THAT(Query(134, "AMR", "1,2,3,4,5,6"), SucceedsWith(0x3F, 1, 2, 3, 4, 5, 6, 0));
    EXPECT_THAT(Query(134, "AMR", "1,2,3,4,5"), FailsWith(E_FAIL));
    EXPECT_THAT(Journal(), Contains(HasSubstr("ParseAmrReport: ERROR: ")).Times(2));

    // A text ends with its line, whatever follows.
    EXPECT_THAT(Query(139, "WCDMA", ",,,,,,,,,,,a\r\nb,c"), SucceedsWith(0x800, Bytes(56), Text("a", 16), Bytes(16)));
    EXPECT_THAT(Exchange("AT$AMR?\r", "\r\n$AMR: 1,2,3,4,5,6,7\r\n0\r", 134), FailsWith(E_FAIL));
}

TEST_F(FieldTestReports, TwoHaveNoMask) {
    EXPECT_THAT(Query(131, "FTM", "6"), SucceedsWith(6));
    EXPECT_THAT(Query(131, "FTM", "6,1"), FailsWith(E_FAIL));
    EXPECT_THAT(Query(160, "HSUPA_STATUS", "8,9"), SucceedsWith(8, 9));
    EXPECT_THAT(Query(160, "HSUPA_STATUS", "8"), FailsWith(E_FAIL));
}

}  // namespace
}  // namespace vantor::test
