#include "platform/text_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/unicode.h"

namespace platform {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

std::u16string FromLittleEndian(std::string_view bytes) {
    std::u16string text;
    for (; bytes.size() >= 2; bytes.remove_prefix(2)) {
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8);
    }
    return text;
}

}  // namespace

std::optional<std::string> ReadTextFile(std::u16string_view path) {
    const std::string name = ToUtf8(path);
    if (std::error_code error; !std::filesystem::is_regular_file(name, error)) return std::nullopt;
    const std::ifstream file(name, std::ios::binary);
    if (!file) return std::nullopt;

    std::ostringstream content;
    content << file.rdbuf();
    std::string bytes = content.str();
    if (bytes.starts_with(kUtf16Mark)) bytes = ToUtf8(FromLittleEndian(bytes));
    if (bytes.starts_with(kUtf8Mark)) bytes.erase(0, kUtf8Mark.size());
    return bytes;
}

}  // namespace platform
