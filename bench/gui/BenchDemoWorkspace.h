#pragma once
// A new workspace of one of the demo's streams (demo_dev mostly) with one
// map, its whole stream into a fresh local folder, for the window
// benchmarks that work in one.

#include "VRWWorkspacePtr.h"

#include <cstdint>
#include <string>

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace BENCH {

// The folder is made when missing; an empty handle when the server or the
// registry refused.
VRW::CWorkspacePtr AddStreamWorkspace(VRO::CReposViewProxy& view, uint32_t nStream, const wchar_t* pszStreamPath,
                                      const std::string& strLocal, const wchar_t* pszName);
// The same of demo_dev.
VRW::CWorkspacePtr AddDemoDevWorkspace(VRO::CReposViewProxy& view, const std::string& strLocal, const wchar_t* pszName);

} // namespace BENCH
} // namespace KOLVEX
