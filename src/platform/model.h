// The platform is a model of a phone. What tests and the host may change about a service is declared in that
// service's header, in namespace platform::model; the driver never calls into that namespace.
#pragma once

#include <functional>
#include <mutex>

#include "platform/guarded.h"

namespace platform {

namespace model {

// Makes it a healthy, warm-booted phone again, with an empty registry and an empty journal.
void Reset();

void OnReset(std::function<void()> reset);

}  // namespace model

// The state of one service, which model::Reset replaces with a fresh one. Nobody waits while holding its lock.
template <class T>
class ModelState : public BasicGuarded<T, std::mutex> {
public:
    ModelState() {
        model::OnReset([this] { this->Store(T{}); });
    }
};

}  // namespace platform
