#pragma once
// The walking position of the core containers. Never defined: a position
// only carries a value (an index or an address) that its container gives it
// a meaning for, and null always means no position.

namespace KOLVEX {

struct __POSITION;

} // namespace KOLVEX
