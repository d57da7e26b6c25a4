#pragma once

#include "core/command.h"
#include "core/line.h"

namespace vantor {

// One piece of the modem's output: the reply to a command, or an unsolicited report.
class CResponse {
public:
    // A reply of the driver's own making, from the text that the modem would have sent; nothing if it has no end.
    static std::optional<CResponse> AppendAndParse(std::string_view text);

    [[nodiscard]] bool Is(Result result) const { return code == Raw(result); }
    [[nodiscard]] bool Is(Notify notification) const { return code == Raw(notification); }
    [[nodiscard]] bool IsOk() const { return Is(Result::Ok); }
    // 0 unless the response is an ERROR.
    [[nodiscard]] HRESULT GetErrorCode() const;

    // These make it a reply. The first keeps the blob.
    void SetResult(Result result);
    void MakeErrorResult(HRESULT error);

    // These make it a report.
    void SetReport(Notify notification, Blob payload = {});
    template <PlainRecord T>
    void SetReport(Notify notification, const T& payload) {
        SetReport(notification, Blob::Of(payload));
    }

    // The text is consumed and goes nowhere; the cursor is left on the end of the last of `count` lines.
    void SkipLines(DWORD count, Cursor& cursor);

    // Recognises OK, ERROR or the prompt at the head of `unread`, behind the lines of the reply so far.
    [[nodiscard]] Scan ParseFinalResult(std::string_view replySoFar, std::string_view unread);
    // Any numeric result code but those two.
    [[nodiscard]] bool ParseNumericResult(DWORD number);

    // Replaces the blob with what the command's parser makes of the text, or the result with the parser's error.
    void ApplyCommandParser(const CCommand& command);

    std::string text;
    DWORD code = 0;  // a Result or a Notify; 0 for neither
    Blob blob;
    bool unsolicited = false;
    bool ignored = false;     // it is only logged
    bool suppressed = false;  // a report that is not broadcast
    // An OK reply of the modem's that the command's parser could not read, and that lacks the command's own
    // information line: it may have been another command's.
    bool mayBeOthers = false;
};

// A reply that begins with the command's own information line cannot be another command's.
[[nodiscard]] bool BeginsWithItsOwnLine(std::string_view command, std::string_view reply);

// The class under which a command's traffic is reported.
enum class EventClass : DWORD;
EventClass TrafficClassOf(const CCommand& command);

}  // namespace vantor
