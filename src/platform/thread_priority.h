#pragma once
// Long work in the background (a photo render) yields the processors to the
// interface: when all want them, the window's thread, its drawing threads
// and the display server go first, and the work takes what they leave.

namespace vq {

// Lowers the calling thread's scheduling priority by ten steps of nice (to
// the lowest at most); the threads it starts afterwards inherit it. False
// when the system refused.
bool yield_to_interface();

// The calling thread's nice value, from -20 to 19.
int thread_nice();

}  // namespace vq
