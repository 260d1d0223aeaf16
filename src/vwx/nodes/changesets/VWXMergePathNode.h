#pragma once
// One merge rule of a repository: named by its source and destination
// paths and the number of changesets waiting on it, bold while any wait.
// Its children are the rule's changesets by where they stand on it.

#include "VROMergePath.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergePathNode : public TRecordNode<VRO::TMergePath>
{
public:
  CMergePathNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);

  // Takes the rule's newer record; the windows showing the node redraw it
  // when the number of waiting changesets changed.
  void UpdateMergePath(const VRO::TMergePath& path);
  // "source -> destination", then the waiting count in brackets when
  // there is one; empty offline.
  VCM::CString GetMergePathName() const;

  VCM::CString GetTreeTxt() const override;
  bool IsBold() override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

private:
  CReposNodeFactory* GetReposFactory() const;
  // The server keeps the partly merged changesets from 2012.2 on.
  bool HasPartialList() const;
};

} // namespace VWX
} // namespace KOLVEX
