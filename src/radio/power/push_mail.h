// Push mail keeps a data connection open. While nobody is looking, it is fetched at intervals instead.
// For the power thread only.
#pragma once

namespace vantor {

void PausePushMailAndDisconnect();
// Puts back what the pause changed, if anything is still to be put back: also what a pause before the driver's
// start changed.
void ResumePushMail();

}  // namespace vantor
