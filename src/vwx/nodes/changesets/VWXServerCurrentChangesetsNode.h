#pragma once
// The changesets being worked on in one stream, as the server holds them:
// one row per workspace's local changeset, under its client's name.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CServerCurrentChangesetsNode : public CNode
{
public:
  explicit CServerCurrentChangesetsNode(CStreamNodeFactory* pFactory);

  VCM::CString GetListColTxt(int nColumn) override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  // Offline the node shows the offline page; a refused enumeration an
  // empty list.
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  void ConstructFilterObject(CPerspectivePtr perspective) override;
};

} // namespace VWX
} // namespace KOLVEX
