#include "radio/user_message.h"

#include "platform/programs.h"

namespace vantor {

bool ShowUserMessage(DWORD number) {
    return platform::StartProgram("ZYTMessage.exe", std::to_string(number));
}

}  // namespace vantor
