#pragma once
// Another user's own connection to the test's local server with the online
// view of the demo repository, for what a second user does on the server
// while the client under test watches; closed when it goes.

#include "VRMConnectionProxy.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWObjectInvokeRef.h"

#include <cstdint>

namespace KOLVEX {
namespace TEST {

class COtherUserView
{
public:
  COtherUserView(uint16_t nPort, const wchar_t* pszUser, const wchar_t* pszPassword);
  ~COtherUserView();
  COtherUserView(const COtherUserView&) = delete;
  COtherUserView& operator=(const COtherUserView&) = delete;

  // Empty when the user could not log in or the repository not be opened.
  VRW::TObjectInvokeRef<VRO::CReposView>& View() { return m_view; }

private:
  VRW::TObjectInvokeRef<VRM::CConnectionProxy> m_connection;
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> m_viewProxy;
  VRW::TObjectInvokeRef<VRO::CReposView> m_view;
};

} // namespace TEST
} // namespace KOLVEX
