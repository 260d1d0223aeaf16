#pragma once
// How many dialog drivers are alive. Each is registered as a hook of every
// modal dialog while it lives: one left behind by a test would answer the
// dialogs of every later test of the process.

namespace KOLVEX {
namespace TEST {

int LiveModalDrivers();

} // namespace TEST
} // namespace KOLVEX
