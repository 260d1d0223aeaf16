#pragma once
// The shelved changesets the unshelve dialog offers for one stream: its
// shelved changesets, then its review changesets. The dialog keeps one
// such node and gives it the stream selected, so that selecting streams
// makes no node each time.

#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CStreamNodeFactory;

class CUnshelveChangesetsNode : public CNode
{
public:
  static const int N_COL_REF = 0;
  static const int N_COL_DESCRIPTION = 1;
  static const int N_COL_CLIENT = 2;

  explicit CUnshelveChangesetsNode(CReposNodeFactory* pFactory);

  // The stream listed from now on; the list is emptied until the next
  // refresh. No stream factory lists nothing.
  void SetParams(uint32_t nStreamID, CStreamNodeFactory* pStreamFactory);
  uint32_t GetStreamID() const { return m_nStreamID; }

  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  // The whole description, not its first line: the user picks one
  // shelveset among many by it.
  VCM::CString GetChildListColTxt(CNodePtr child, int nColumn) override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

private:
  uint32_t m_nStreamID = 0;
  CStreamNodeFactory* m_pStreamFactory = nullptr;
};

} // namespace VWX
} // namespace KOLVEX
