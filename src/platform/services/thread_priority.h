#pragma once
// Background work (the sounds made at start-up) that must leave the frames the machine's time.

namespace platform {

// Lowers the calling thread's priority as far as the system allows; where it cannot, nothing changes.
void lowerThisThreadsPriority();

}  // namespace platform
