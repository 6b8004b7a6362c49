// Memory that a long table's temporaries leave free in the heap, handed back to the system.
#pragma once

// Returns the heap's free pages to the system where the C library allows it (glibc): the
// temporaries of a long paste or computation are freed in the middle of the heap, where the
// allocator alone would keep them resident.
void ReleaseFreedMemory();
