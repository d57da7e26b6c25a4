// The driver's records in words.
#pragma once

#include "core/util/blob.h"
#include "vantor/calls.h"
#include "vantor/equipment.h"
#include "vantor/messaging.h"
#include "vantor/notifications.h"

namespace vantor::host {

std::string Describe(const AddressRecord& address);
std::string Describe(const CallInfoRecord& call);
std::string Describe(const SignalQualityRecord& signal);
std::string Describe(const MessageRecord& message);
std::string Describe(Result result, const Blob& data);
// Its name and its chief fields.
std::string Describe(Notify code, const Blob& data);

// Data of a layout that the host does not know: its size and its first numbers.
std::string DescribeWords(const Blob& data);

}  // namespace vantor::host
