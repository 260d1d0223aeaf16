#pragma once
// The changesets shelved in one stream, as the server lists them; they
// stand below it in the tree as well as in its list.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CShelveChangesetsNode : public CNode
{
public:
  explicit CShelveChangesetsNode(CStreamNodeFactory* pFactory);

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
