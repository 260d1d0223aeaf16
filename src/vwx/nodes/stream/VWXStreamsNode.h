#pragma once
// The "Streams" node of a repository: the top level of its streams and
// stream folders, fetched again at every refresh, and the search for the
// node of any stream below it. A window that is about to show its
// children for the first time has the listing fetched on a worker, so the
// GUI thread does not wait for the server to build it.

#include "VWXChildListing.h"
#include "VWXImageFactory.h"
#include "VWXListingWaiters.h"
#include "VWXNode.h"
#include "VWXTypedNodePtr.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CStreamListingFetch;

class CStreamsNode : public CNode, public IChildListing
{
public:
  explicit CStreamsNode(CReposNodeFactory* pFactory);

  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  int GetListColFormat(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;

  // The node of that stream anywhere below, or an empty handle; what was
  // populated once is not fetched again.
  CStreamNodePtr FindStreamNode(unsigned int nStreamID);

  bool ListChildrenOffThread(wxWindow* pWindow, std::function<void()> fnListed,
                             std::function<bool()> fnWanted) override;
  bool IsListedForTrees() const override { return true; }
  bool WouldListOffThread() override;
  // A fetch on the worker is under way.
  bool IsListingPending() const { return !m_pRunning.expired(); }

private:
  void StartListing();
  void InstallListing(const std::shared_ptr<CStreamListingFetch>& pFetch);

  CReposNodeFactory* m_pReposFactory;
  std::weak_ptr<CStreamListingFetch> m_pRunning;
  // A worker's listing the next refresh takes instead of fetching.
  std::shared_ptr<CStreamListingFetch> m_pFetched;
  CListingWaiters m_tWaiters;
};

} // namespace VWX
} // namespace KOLVEX
