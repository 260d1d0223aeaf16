#pragma once
// Walks two snapshots' lists together (each depth first, the compared folder
// first) and reports the merged tree to a receiver: entries of the same kind
// and name under the same pair of folders are paired, the rest reported as
// one-sided where the look-ahead lets them go. One manager serves one walk.

#include "VCMArray.h"
#include "VROFileHashInfo.h"
#include "VWCCompareOutputBase.h"
#include "VWCNameIndex.h"

namespace KOLVEX {
namespace VWC {

class CDataManager
{
public:
  typedef VCM::CArray<VRO::TFileHashInfo> TList;
  typedef CCompareOutputBase::TState TState;
  enum TSide
  {
    SIDE_LEFT = 0,
    SIDE_RIGHT = 1
  };

  CDataManager();
  CDataManager(const CDataManager&) = delete;
  CDataManager& operator=(const CDataManager&) = delete;

  // Copies both lists, then BeginDataAdd, the walk from each list's first
  // entry (none for an empty list) and EndDataAdd. The root pair itself is
  // never reported.
  bool CreateTrees(const TList& left, const TList& right, CCompareOutputBase* pOutput);

  // The steps of the walk.
  bool Compare(const VRO::TFileHashInfo* a, const VRO::TFileHashInfo* b) const;
  int GetId(const VRO::TFileHashInfo* info, TSide side) const;
  void IncrementPos(const VRO::TFileHashInfo* info, TSide side);
  void GetInfo(VRO::TFileHashInfo*& info, TSide side);
  // The distance from nPos to the next entry below the parent of the entry
  // at nPos that has info's kind and name; -1 when there is none.
  int Find(TList& list, int nPos, VRO::TFileHashInfo* info);
  // 0 the left entry alone, 1 the right entry alone, 2 both as a pair.
  int PickSide(VRO::TFileHashInfo* l, VRO::TFileHashInfo* r);
  VRO::TFileHashInfo* GetValidInfo(VRO::TFileHashInfo* l, VRO::TFileHashInfo* r);
  TState ProcessFile(VRO::TFileHashInfo* l, VRO::TFileHashInfo* r);
  TState ProcessFolder(VRO::TFileHashInfo* l, VRO::TFileHashInfo* r);

private:
  int& Cursor(TSide side) { return side == SIDE_LEFT ? m_nLeftPos : m_nRightPos; }
  const TList& List(TSide side) const { return side == SIDE_LEFT ? m_aLeft : m_aRight; }
  // The receiver's call for a folder or a file pair.
  void Report(bool bFolder, VRO::TFileHashInfo* l, VRO::TFileHashInfo* r, TState state);
  // The folder's children, each pair or one-sided entry processed in turn;
  // the folder's state once they are.
  TState ProcessChildren(int64_t nLeftFolder, int64_t nRightFolder, VRO::TFileHashInfo* l,
                         VRO::TFileHashInfo* r, TState state);

  TList m_aLeft;
  TList m_aRight;
  int m_nLeftPos;
  int m_nRightPos;
  CCompareOutputBase* m_pOutput;
  // The first ProcessFolder call is the root pair's, whatever the cursors say.
  bool m_bRootPending;
  CNameIndex m_leftIndex;
  CNameIndex m_rightIndex;
};

} // namespace VWC
} // namespace KOLVEX
