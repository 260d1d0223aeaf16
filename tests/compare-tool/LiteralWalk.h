#pragma once
// The pairing walk written as plainly as its description reads: vectors,
// a look-ahead that scans to the end of the list, recursion like the tree,
// and the root pair recognised by the first folder step. The manager must
// make exactly the calls this one makes, whatever index it keeps.

#include "VWCCompareOutputBase.h"
#include "VWCDataManager.h"

#include <vector>

namespace KOLVEX {
namespace TEST {

class CLiteralWalk
{
public:
  typedef VRO::TFileHashInfo TInfo;
  typedef VWC::CCompareOutputBase::TState TState;

  void Run(const VWC::CDataManager::TList& left, const VWC::CDataManager::TList& right,
           VWC::CCompareOutputBase& output);

private:
  const TInfo* At(int nSide) const;
  int Find(int nSide, const TInfo* info) const;
  int Pick(const TInfo* l, const TInfo* r) const;
  const TInfo* Valid(const TInfo* l, const TInfo* r) const;
  void Advance(const TInfo* info, int nSide);
  TState File(const TInfo* l, const TInfo* r);
  TState Folder(const TInfo* l, const TInfo* r);

  std::vector<TInfo> m_lists[2];
  int m_pos[2] = {0, 0};
  bool m_bFirst = true;
  VWC::CCompareOutputBase* m_pOutput = nullptr;
};

} // namespace TEST
} // namespace KOLVEX
