#pragma once
// What a compare tree's row carries: its entry in the side's snapshot list,
// its kind from the point of view of its own tree, whether it is a folder,
// and the facing row in the other tree (filled by the compare window).

#include "VWXRecordPool.h"

#include <wx/treebase.h>

namespace KOLVEX {
namespace VWC {

class CCompareTreeData : public wxTreeItemData
{
public:
  // Rows come and go by the hundred thousand: see VWX::CRecordPool.
  static void* operator new(size_t nSize) { return VWX::CRecordPool<sizeof(CCompareTreeData)>::Allocate(nSize); }
  static void operator delete(void* p, size_t nSize) { VWX::CRecordPool<sizeof(CCompareTreeData)>::Free(p, nSize); }

  // The kind of a row: the root; the same on both sides; a blank
  // placeholder facing the other side's row; different content; only on
  // this side.
  enum TType
  {
    typeNone = 0,
    typeMatching = 1,
    typeMissing = 2,
    typeChanged = 3,
    typeAdded = 4
  };

  CCompareTreeData(int nId, TType eType, bool bFolder) : m_id(nId), m_type(eType), m_folder(bFolder) {}

  // Position in the side's snapshot list; -1 for a placeholder.
  int m_id;
  wxTreeItemId m_otherItem;
  TType m_type;
  bool m_folder;
};

} // namespace VWC
} // namespace KOLVEX
