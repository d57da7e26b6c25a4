// Other programs of the phone. Starting one is a journal line: its path, then a blank and the command line if any.
#pragma once

#include <string_view>

namespace platform {

bool StartProgram(std::string_view path, std::string_view commandLine = {});

namespace model {
void RemoveProgram(std::string_view path);
}

}  // namespace platform
