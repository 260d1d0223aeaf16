#pragma once
// A pending merge of a project item, in the user's work: the item's record
// as the list of the user's merges last gave it, with the path of its
// linked stream.

#include "VROStreamData.h"
#include "VWXKeyedNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMyTaskPendingMergeNode : public CKeyedNode
{
public:
  CMyTaskPendingMergeNode(CReposNodeFactory* pFactory, const unsigned int& nKey);

  const VRO::TStreamData& GetRecord() const { return m_tRecord; }
  // The record and its stream's path as the server last listed them; a
  // changed record marks the node dirty.
  void SetRecord(const VRO::TStreamData& record, const VCM::CString& strStreamPath);
  // Whether the item's parent has since changed what one of its unmerged
  // changesets changes.
  bool IsConflict() const { return m_tRecord.bMergeConflict; }
  // "1" for a conflict (one merge to resolve), else the number of
  // changesets not yet merged.
  VCM::CString GetMergeCount() const;
  // Column 1 the item's name, column 5 its stream's path.
  VCM::CString GetListColTxt(int nColumn) override;

  // For CArray::Sort: the higher priority (the lower number) first; a null
  // pointer or an empty handle first of all.
  static int CompareByPriority(const CMyTaskPendingMergeNodePtr* a, const CMyTaskPendingMergeNodePtr* b);

private:
  VRO::TStreamData m_tRecord;
  VCM::CString m_strStreamPath;
};

} // namespace VWX
} // namespace KOLVEX
