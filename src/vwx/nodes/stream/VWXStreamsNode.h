#pragma once
// The "Streams" node of a repository: the top level of its streams and
// stream folders, fetched again at every refresh, and the search for the
// node of any stream below it.

#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamsNode : public CNode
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

private:
  CReposNodeFactory* m_pReposFactory;
};

} // namespace VWX
} // namespace KOLVEX
