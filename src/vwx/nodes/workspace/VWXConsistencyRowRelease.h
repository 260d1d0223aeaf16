#pragma once
// How the result nodes of a consistency check let go of their rows: the
// rows are the parent's own, no factory holds them, and a list that showed
// them holds their handles until it populates again or lets go. So rows
// that new results replace are kept, and all go with the parent, which is
// deleted only once its page's list let go of it.

#include "VCMArray.h"

namespace KOLVEX {
namespace VWX {

class CNode;

class CConsistencyRowRelease
{
public:
  CConsistencyRowRelease() = default;
  CConsistencyRowRelease(const CConsistencyRowRelease&) = delete;
  CConsistencyRowRelease& operator=(const CConsistencyRowRelease&) = delete;
  // Rows still kept go with it: a parent deleted outright (one a caller
  // owned) takes them along.
  ~CConsistencyRowRelease();

  void Retire(CNode* pRow);
  // The parent's deferred deletion: it lets go of its children, and every
  // kept row is handed to the deferred deletion once.
  void ReleaseWith(CNode& parent);
  int GetCount() const { return m_aRows.GetCount(); }

private:
  VCM::CArray<CNode*> m_aRows;
};

} // namespace VWX
} // namespace KOLVEX
