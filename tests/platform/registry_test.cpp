/*
 * Exercises the registry model: its text file format, flushing, trees, change watching, and the
 * driver's own typed reads. Each test works on a fresh model; those that need a file write it with
 * UseFile, which also loads it. Names of keys and values are matched without regard to case
 * throughout.
 */
#include "platform/registry.h"

#include <filesystem>
#include <fstream>

#include "support/phone.h"

namespace vantor::test {
namespace {

namespace registry = platform::registry;

class Registry : public PlatformTest {
protected:
    // The model is reset first, so that it no longer uses the file when that is removed.
    ~Registry() override {
        platform::model::Reset();
        std::filesystem::remove(path);
    }

    void UseFile(std::string_view content) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the model loads it.
        std::ofstream(path) << content;
        platform::model::UseRegistryFile(path);
    }

    // The process ID keeps test processes that run side by side from sharing a file.
    const std::string path = ::testing::TempDir() + "vantor-" + std::to_string(getpid()) + ".reg";
};

TEST_F(Registry, ReadsEveryKindOfValueWhateverTheCaseOfItsName) {
    UseFile(R"(; a comment
[HKEY_LOCAL_MACHINE\Software\OEM\RIL]
"DisH"=dword:1f
"UssdHook"="é \\ and \" escaped"
"GlobalEccList"=multi_sz:"112","911"
"Blob"=hex:01,ff
)");
    constexpr std::string_view kKey = R"(hkey_local_machine\SOFTWARE\oem\ril)";
    EXPECT_EQ(Get(kKey, "dish"), 0x1FU);
    EXPECT_EQ(Get<std::u16string>(kKey, "UssdHook"), u"é \\ and \" escaped");
    EXPECT_EQ(Get<registry::MultiString>(kKey, "GlobalEccList"), (registry::MultiString{u"112", u"911"}));
    EXPECT_EQ(Get<registry::Binary>(kKey, "Blob"), (registry::Binary{0x01, 0xFF}));
}

TEST_F(Registry, WhatIsFlushedIsReadBack) {
    // Edge cases of the format: the largest DWORD, line breaks, a character outside the 16-bit
    // range, a lone surrogate, empty values, and a comma and quote inside a list. The names begin
    // with a quote too, so they need escaping as well.
    const registry::Value values[] = {
        0xFFFFFFFFU,        u"two\r\nlines \U0001F4DE \xD800",    u"", registry::MultiString{},
        registry::Binary{}, registry::MultiString{u"a,\"b", u"c"}};
    UseFile("");
    for (std::size_t i = 0; i < std::size(values); ++i) Set(Key::Oem, "\"" + std::to_string(i), values[i]);
    ASSERT_TRUE(registry::Flush());

    // Loading the file again makes the queries below read what was written, not what was still in
    // memory.
    platform::model::UseRegistryFile(path);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(registry::Query(Key::Oem, "\"" + std::to_string(i)), values[i]) << i;
    }
}

TEST_F(Registry, AMalformedFileIsNamedWithItsLineAndNeverOverwritten) {
    for (const std::string line :
         {R"("a"=dword:100000000)", R"("a"="open)", R"("a"=hex:1,)", R"("a"="\n")", "[open", "a=1"}) {
        // The bad line is the third, after the key and an empty line, hence the :3: in the error.
        // The first case has nine hex digits, one more than a DWORD holds.
        const std::string content = "[K]\n\n" + line + "\n";
        UseFile(content);
        EXPECT_THAT(registry::LoadError().value_or(""), StartsWith(path + ":3: ")) << line;
        // Gives Flush a change to write; it must still refuse, or the user's file would be lost.
        Set("K", "new", 1U);
        EXPECT_FALSE(registry::Flush());
        EXPECT_EQ(std::filesystem::file_size(path), content.size());
    }
}

TEST_F(Registry, TreesAreEnumeratedAndDeletedWithoutTheirNeighbours) {
    Set(R"(A\B\C\D)", "x", 1U);
    Set(R"(A\B\E)", "y", 1U);
    // BB begins like B but is its neighbour, so a plain prefix comparison would list or delete it
    // wrongly.
    Set(R"(A\BB)", "z", 1U);
    EXPECT_THAT(registry::SubKeyNames(R"(a\b)"), ElementsAre("C", "E"));
    EXPECT_THAT(registry::ValueNames(R"(A\B\E)"), ElementsAre("y"));

    EXPECT_TRUE(registry::DeleteTree(R"(A\b)"));
    EXPECT_THAT(registry::SubKeyNames("A"), ElementsAre("BB"));
    EXPECT_FALSE(registry::KeyExists(R"(A\B\C\D)"));
}

TEST_F(Registry, WatchersHearOfTheirOwnKeyOrValueOnly) {
    const registry::ChangeNotification changed("K");
    int calls = 0;
    const registry::ValueCallback callback("K", "wanted", [&] { ++calls; });

    Set(R"(K\Below)", "wanted", 1U);
    EXPECT_FALSE(changed.IsSet());
    Set("k", "other", 1U);
    EXPECT_TRUE(changed.IsSet());
    // The callback needs a chance to run before calls is read; without this, a zero would prove
    // nothing.
    Settle();
    EXPECT_EQ(calls, 0);
    Set("K", "Wanted", 1U);
    Settle();
    EXPECT_EQ(calls, 1);
}

TEST_F(Registry, TheDriversReadsGoBySizeAndLeaveTheirKeyBehind) {
    // A failed read still creates the key.
    EXPECT_EQ(GetRegistryDWORD("New", "missing"), std::nullopt);
    EXPECT_TRUE(registry::KeyExists("New"));

    Set("K", "four", registry::Binary{1, 2, 0, 0});
    Set("K", "two", registry::Binary{1, 2});
    Set("K", "text", u"COM6:");
    // Any four bytes pass for a DWORD, least significant first: 1, 2, 0, 0 is 0x201. Two bytes do
    // not.
    EXPECT_EQ(GetRegistryDWORD("K", "four"), 0x201U);
    EXPECT_EQ(GetRegistryDWORD("K", "two"), std::nullopt);
    // The size includes the terminator: COM6: needs 6, and with 5 the read fails instead of
    // cutting the text.
    EXPECT_EQ(GetRegistryString("K", "text", 6), u"COM6:");
    EXPECT_EQ(GetRegistryString("K", "text", 5), std::nullopt);
}

}  // namespace
}  // namespace vantor::test
