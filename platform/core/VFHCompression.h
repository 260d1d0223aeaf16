#pragma once
// Process-wide compression state of the core's file streams. Nothing keeps
// such state yet; shut-down calls these so that the streams that will keep
// it have their release point in place.

namespace KOLVEX {
namespace VFH {

void DeflateCleanup();
void InflateCleanup();

} // namespace VFH
} // namespace KOLVEX
