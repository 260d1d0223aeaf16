#pragma once
// The client's side of a window benchmark against a local server: a
// registration of the user, connection nodes of the benchmark's own and the
// view of one repository.

#include "VWXConnectionNodeFactory.h"

#include <memory>

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace VWX {
class CConnectionNode;
}
namespace BENCH {

struct TLocalClient
{
  std::unique_ptr<VWX::CConnectionNodeFactory> pNodes;
  VWX::CConnectionNode* pNode = nullptr;
  VRO::CReposViewProxy* pView = nullptr;
};

// Registers the user on the server at the port, connects through nodes of
// the benchmark's own (a node another benchmark left under the same
// registration number would still speak to that benchmark's server) and
// finds the repository; false when a step fails.
bool ConnectLocal(int nPort, const wchar_t* pszUser, const wchar_t* pszPassword, const wchar_t* pszRepos,
                  TLocalClient& tClient);

} // namespace BENCH
} // namespace KOLVEX
