#pragma once
// The heap a program needs at start, made resident in one step.
#include <cstddef>

namespace plat {

// Keeps blocks up to 16 MB (or `bytes`) on the heap (not in separate mappings) and makes
// the first `bytes` of it resident at once. A program that builds its windows
// at start touches every page of that memory anyway; on a virtual machine each
// first touch is a trap to the host, and one request for all of them costs a
// fraction of the traps. Harmless where the system cannot do it.
void ReserveStartupHeap(std::size_t bytes);

}  // namespace plat
