// Counts the allocations made through operator new in the test process (it replaces the global one).
#pragma once

namespace SynthTest {

/// Allocations made through operator new since the process started, on every thread.
long allocationCount();

}  // namespace SynthTest
