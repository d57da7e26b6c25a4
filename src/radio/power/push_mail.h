// Push mail keeps a data connection open. While nobody is looking, it is fetched at intervals instead.
// For the power thread only.
#pragma once

namespace vantor {

void PausePushMailAndDisconnect();
void ResumePushMail();

}  // namespace vantor
