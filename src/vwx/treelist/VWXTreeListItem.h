#pragma once
// One row of the owner-drawn tree list: a text per column, two images, the
// client data it owns and its children. Siblings are linked both ways, so
// that inserting, deleting and stepping to the next sibling cost the same
// however many siblings there are; the index an item carries is its
// position in its parent's list, renumbered once before it is next read
// after a deletion or an insertion in front of the end.

#include "VWXRecordPool.h"
#include "VWXTreeListItemExtra.h"

#include <wx/string.h>
#include <wx/treebase.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace KOLVEX {
namespace VWX {

class CTreeListItem
{
public:
  CTreeListItem(CTreeListItem* pParent, const wxString& strText, int nImageClosed, int nImageOpened,
                wxTreeItemData* pData);
  // Deletes the children and the client data.
  ~CTreeListItem();
  CTreeListItem(const CTreeListItem&) = delete;
  // Trees of a hundred thousand rows: see CRecordPool.
  static void* operator new(size_t nSize) { return CRecordPool<sizeof(CTreeListItem)>::Allocate(nSize); }
  static void operator delete(void* p, size_t nSize) { CRecordPool<sizeof(CTreeListItem)>::Free(p, nSize); }
  CTreeListItem& operator=(const CTreeListItem&) = delete;

  wxTreeItemId GetId() { return wxTreeItemId(this); }
  static CTreeListItem* FromId(const wxTreeItemId& id) { return static_cast<CTreeListItem*>(id.GetID()); }

  const wxString& GetText(unsigned int nColumn) const;
  void SetText(unsigned int nColumn, const wxString& strText);
  int GetImage(bool bOpened) const { return bOpened && m_nImageOpened >= 0 ? m_nImageOpened : m_nImageClosed; }
  void SetImages(int nClosed, int nOpened);
  wxTreeItemData* GetData() const { return m_pData; }
  // The previous data is deleted.
  void SetData(wxTreeItemData* pData);

  CTreeListItem* GetParent() const { return m_pParent; }
  CTreeListItem* GetFirstChild() const { return m_pFirstChild; }
  CTreeListItem* GetLastChild() const { return m_pLastChild; }
  CTreeListItem* GetNextSibling() const { return m_pNext; }
  CTreeListItem* GetPrevSibling() const { return m_pPrev; }
  bool HasChildren() const { return m_pFirstChild != nullptr; }
  size_t GetChildCount() const { return m_nChildren; }
  unsigned int GetLevel() const { return m_nLevel; }
  // The position among its siblings.
  size_t GetIndex();
  // Whether the item lies in the subtree of pAncestor, itself included.
  bool IsWithin(const CTreeListItem* pAncestor) const;

  // The child goes after pPrevious, or first when that is null.
  void LinkChild(CTreeListItem* pChild, CTreeListItem* pPrevious);
  // Takes the child out of the list; the caller deletes it.
  void UnlinkChild(CTreeListItem* pChild);
  void DeleteChildren();

  // A deriving control's own record of the item; null until it sets one.
  CTreeListItemExtra* GetExtra() const { return m_pExtra.get(); }
  void SetExtra(std::unique_ptr<CTreeListItemExtra> pExtra) { m_pExtra = std::move(pExtra); }

  bool IsExpanded() const { return m_bExpanded; }
  void SetExpanded(bool bExpanded) { m_bExpanded = bExpanded; }

  // What the last layout made of the item: its row, or nothing when the
  // layout of that number did not reach it.
  void SetRow(size_t nRow, unsigned int nLayout)
  {
    m_nRow = nRow;
    m_nLayout = nLayout;
  }
  bool IsLaidOut(unsigned int nLayout) const { return m_nLayout == nLayout; }
  size_t GetRow() const { return m_nRow; }
  // The automatic column widths have taken the item's texts into account
  // since the measures of that number began; a new text undoes it.
  bool IsMeasured(unsigned int nMeasures) const { return m_nMeasured == nMeasures; }
  void SetMeasured(unsigned int nMeasures) { m_nMeasured = nMeasures; }

private:
  void Renumber();

  // Column 0's text in the item itself, the others (rarer) beside it: one
  // allocation less for every item of a one-column tree.
  wxString m_strFirst;
  std::vector<wxString> m_astrMore;
  wxTreeItemData* m_pData;
  std::unique_ptr<CTreeListItemExtra> m_pExtra;
  CTreeListItem* m_pParent;
  CTreeListItem* m_pFirstChild = nullptr;
  CTreeListItem* m_pLastChild = nullptr;
  CTreeListItem* m_pPrev = nullptr;
  CTreeListItem* m_pNext = nullptr;
  size_t m_nChildren = 0;
  size_t m_nIndex = 0;
  size_t m_nRow = 0;
  unsigned int m_nLayout = 0;
  unsigned int m_nMeasured = 0;
  unsigned int m_nLevel;
  int32_t m_nImageClosed;
  int32_t m_nImageOpened;
  bool m_bExpanded = false;
  // The indices of the children need renumbering before they are read.
  bool m_bRenumber = false;
};

} // namespace VWX
} // namespace KOLVEX
