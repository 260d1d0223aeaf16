#pragma once
// A node that lists the repositories of a connected proxy, one child per
// repository view (columns Name and Id), and records the notifications and
// asynchronous replies it gets: the end-to-end fixture of the node's
// refresh against the local server, and of the list view's tests.

#include "TestNode.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {

namespace VRM {
class CConnectionProxy;
} // namespace VRM

namespace TEST {

class CReposListTestNode : public CTestNode
{
public:
  explicit CReposListTestNode(VRM::CConnectionProxy* pProxy);

  int GetListColCount() const override { return 2; }
  VCM::CString GetListColHeader(int nColumn) const override;
  VCM::CString GetChildListColTxt(CNodePtr child, int nColumn) override;
  // Offline, with no children, while the proxy is not connected.
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  // Records the bits and lists the repositories again.
  void OnNotifications(unsigned int nBits) override;
  // Records the call and the reply's status byte.
  void OnAsyncMethodComplete(unsigned int nCallID, VCM::CBuffer& reply) override;
  void OnAsyncMethodFailed(unsigned int nCallID) override;

  std::vector<unsigned int> aNotifications;
  // "done CALL status S" or "failed CALL", in order.
  std::vector<std::string> aReplies;

private:
  struct TRepos
  {
    std::unique_ptr<CTestNode> pNode;
    uint32_t nID;
  };

  VRM::CConnectionProxy* m_pProxy;
  // The child of each repository id, kept while the node lives.
  std::map<uint32_t, TRepos> m_mapChildren;
};

} // namespace TEST
} // namespace KOLVEX
