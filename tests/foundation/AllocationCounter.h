// Counts heap allocations of the test process (global operator new is replaced in AllocationCounter.cpp).
#pragma once

namespace Foundation::Testing {

/// The number of calls to global operator new so far.
long allocationCount();

}  // namespace Foundation::Testing
