#pragma once
// Background work (the sounds made at start-up) that must leave the frames the machine's time.

namespace platform {

// Runs the calling thread, and the threads it starts, as batch work: an ordinary share of the
// processor, but a frame woken to be drawn takes the core from it at once. A lower share would
// hold a quit back on a busy machine, where a process ends only once each of its threads has
// run once more. Where the system has no such class, nothing changes.
void runThisThreadAsBatchWork();

}  // namespace platform
