// Out of memory on demand, for the tests of one program: the global operator new is replaced
// there. Only allocations asked for by the program's own code fail, never those made inside Qt's
// or the C++ library's shared code: Qt's widget libraries cannot pass an exception on.
#pragma once

#include <cstddef>

namespace FailingAllocations {

// The Count-th allocation of the program's own code from now on throws std::bad_alloc, once.
void FailAfter(std::size_t Count);
// No allocation fails any more.
void Stop();
// Whether an allocation failed since the last FailAfter.
bool Failed();

} // namespace FailingAllocations
