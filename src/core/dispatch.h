// From a control code and its buffers to the function that serves it.
#pragma once

#include <tuple>

#include "core/instance.h"
#include "vantor/requests.h"

namespace vantor {

// The body of RIL_IOControl.
bool Dispatch(CRilInstanceHandle& instance, Ioctl code, InputView input, OutputView& output);

struct InputRule {
    [[nodiscard]] bool Admits(const InputView& input) const {
        return input.IsPresent() ? input.Remaining() >= minimum && input.Remaining() <= maximum : mayBeAbsent;
    }

    std::size_t minimum;
    std::size_t maximum;
    bool mayBeAbsent;
};

constexpr InputRule Exactly(std::size_t size) {
    return {size, size, false};
}

constexpr InputRule AtLeast(std::size_t size) {
    return {size, SIZE_MAX, false};
}

constexpr InputRule AbsentOrAtLeast(std::size_t size) {
    return {size, SIZE_MAX, true};
}

inline constexpr InputRule kNoInput = AbsentOrAtLeast(0);

// A code that the driver serves at once, with buffer checks of its own.
struct SpecialRow {
    Ioctl code;
    InputRule input;
    bool (*serve)(CRilInstanceHandle& instance, InputView input, OutputView& output);
};

// A telephony request. Its handler's HRESULT is the output.
struct RequestRow {
    Ioctl code;
    InputRule input;
    HRESULT (*handler)(CRilInstanceHandle& instance, InputView input);
};

extern const std::span<const SpecialRow> kSpecialRequests;
extern const std::span<const RequestRow> kRequests;

// A handler takes the instance and then its input, field by field: numbers, enumerations and records as aligned
// copies, and last, if it wants, the rest as an InputView.
template <class Handler>
struct HandlerTraits;

template <class Instance, class... Fields>
struct HandlerTraits<HRESULT (*)(Instance&, Fields...)> {
    template <class Field>
    static constexpr bool kIsRest = std::is_same_v<Field, InputView>;
    static constexpr std::size_t kFixedSize = (0 + ... + (kIsRest<Fields> ? 0 : sizeof(Fields)));

    template <class Field>
    static Field Take(InputView& input) {
        if constexpr (kIsRest<Field>) {
            return input;
        } else {
            Field field{};
            std::ignore = input.Read(field);  // the row's rule has seen to the length
            return field;
        }
    }

    template <auto handler>
    static HRESULT Call(CRilInstanceHandle& instance, [[maybe_unused]] InputView input) {
        std::tuple<std::decay_t<Fields>...> fields{Take<std::decay_t<Fields>>(input)...};
        return std::apply([&](auto&... field) { return handler(instance, field...); }, fields);
    }
};

void HandlerReadsMoreThanItsRuleGuarantees();

template <auto handler>
consteval RequestRow Request(Ioctl code, InputRule input = kNoInput) {
    using Traits = HandlerTraits<decltype(handler)>;
    if (Traits::kFixedSize > (input.mayBeAbsent ? 0 : input.minimum)) HandlerReadsMoreThanItsRuleGuarantees();
    return {code, input, &Traits::template Call<handler>};
}

consteval RequestRow NotImplemented(Ioctl code, InputRule input = kNoInput) {
    return {code, input, nullptr};
}

}  // namespace vantor
