/*
 * Protects a small secret and checks that the blob hides it, opens again unchanged, and is refused
 * once altered, shortened or moved to another phone.
 */
#include "platform/data_protection.h"

#include "support/phone.h"

namespace vantor::test {
namespace {

using DataProtection = RealClockTest;
using platform::ProtectData;
using platform::UnprotectData;

constexpr auto kScope = platform::ProtectionScope::System;

TEST_F(DataProtection, OnlyAnUntouchedBlobOpensAndOnlyOnThePhoneThatMadeIt) {
    const Bytes secret{'4', '7', '1', '1', '0', '8', 0};
    const Bytes blob = ProtectData(secret, kScope).value();
    EXPECT_THAT(std::string(AsText(blob)), Not(HasSubstr("471108")));
    // The same secret must give a different blob each time.
    EXPECT_NE(ProtectData(secret, kScope), blob);
    EXPECT_EQ(UnprotectData(blob, kScope), secret);

    // Flips one bit in each byte, and tries each shorter prefix, from empty to one byte short.
    for (std::size_t i = 0; i < blob.size(); ++i) {
        Bytes altered = blob;
        altered[i] ^= 1;
        EXPECT_FALSE(UnprotectData(altered, kScope)) << i;
        EXPECT_FALSE(UnprotectData(ByteView(blob).first(i), kScope)) << i;
    }
    // The reset stands for a different phone, so even the intact blob must fail.
    platform::model::Reset();
    EXPECT_FALSE(UnprotectData(blob, kScope));
}

}  // namespace
}  // namespace vantor::test
