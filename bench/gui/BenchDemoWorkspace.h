#pragma once
// A new workspace of the demo's stream demo_dev with one map, its whole
// stream into a fresh local folder, for the window benchmarks that work
// in one.

#include "VRWWorkspacePtr.h"

#include <string>

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace BENCH {

// The folder is made when missing; an empty handle when the server or the
// registry refused.
VRW::CWorkspacePtr AddDemoDevWorkspace(VRO::CReposViewProxy& view, const std::string& strLocal, const wchar_t* pszName);

} // namespace BENCH
} // namespace KOLVEX
