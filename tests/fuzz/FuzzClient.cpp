/*
 * Prepares the shared client harness so that toolkit assertions abort, and empties the proxy's
 * recorded errors between inputs.
 */
#include "FuzzClient.h"

#include "FuzzFault.h"
#include "VCMDebugTrace.h"

#include <string>

namespace KOLVEX {
namespace FUZZ {

namespace {

void DropTraceLine(const std::string&) {}

} // namespace

TClientHarness::TClientHarness()
{
  AbortOnToolkitAssert();
  VCM::CDebugTrace::SetTraceMask(4);
  VCM::CDebugTrace::SetSink(&DropTraceLine);
}

void TClientHarness::ForgetErrors()
{
  tProxy.m_aErrors.clear();
  // clear alone keeps the capacity.
  tProxy.m_aErrors.shrink_to_fit();
}

} // namespace FUZZ
} // namespace KOLVEX
