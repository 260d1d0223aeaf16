#pragma once
// What the compare tree control keeps of a row beyond the tree list's own
// item: its label, the four images, bold, has-plus, its own selection, the
// colours and font (made on first use), the highlight colour of its
// selection, its measured width and height, and where painting put its
// label.

#include "VWCLabelStore.h"
#include "VWXTreeListItemExtra.h"

#include "VWXRecordPool.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/itemattr.h>
#include <wx/treebase.h>

#include <cstdint>
#include <memory>

namespace KOLVEX {
namespace VWC {

class CTreeItemState : public VWX::CTreeListItemExtra
{
public:
  // Rows come and go by the hundred thousand: see VWX::CRecordPool.
  static void* operator new(size_t nSize) { return VWX::CRecordPool<sizeof(CTreeItemState)>::Allocate(nSize); }
  static void operator delete(void* p, size_t nSize) { VWX::CRecordPool<sizeof(CTreeItemState)>::Free(p, nSize); }

  CTreeItemState(int nImage, int nSelImage, const wxColour& hilight) : m_hilightColour(hilight)
  {
    m_anImages[wxTreeItemIcon_Normal] = static_cast<int16_t>(nImage);
    m_anImages[wxTreeItemIcon_Selected] = static_cast<int16_t>(nSelImage);
    m_anImages[wxTreeItemIcon_Expanded] = -1;
    m_anImages[wxTreeItemIcon_SelectedExpanded] = -1;
  }

  // The image the row shows in its state; entry 0 where that one is unset.
  int GetCurrentImage(bool bExpanded) const
  {
    const int nWhich = bExpanded ? (m_bSelected ? wxTreeItemIcon_SelectedExpanded : wxTreeItemIcon_Expanded)
                                 : (m_bSelected ? wxTreeItemIcon_Selected : wxTreeItemIcon_Normal);
    return m_anImages[nWhich] != -1 ? m_anImages[nWhich] : m_anImages[wxTreeItemIcon_Normal];
  }

  // The item's own record, made on first use from the shared one.
  wxItemAttr& Attr()
  {
    if (!m_pAttr)
      m_pAttr.reset(m_pSharedAttr != nullptr ? new wxItemAttr(*m_pSharedAttr) : new wxItemAttr);
    return *m_pAttr;
  }
  const wxItemAttr* GetAttr() const { return m_pAttr ? m_pAttr.get() : m_pSharedAttr; }
  // A record the item takes and owns from now on.
  void AssignAttr(wxItemAttr* pAttr)
  {
    m_pAttr.reset(pAttr);
    m_pSharedAttr = nullptr;
  }
  // A record many rows show, not owned; the item's own record goes.
  void SetSharedAttr(const wxItemAttr* pAttr)
  {
    m_pAttr.reset();
    m_pSharedAttr = pAttr;
  }

  // The label, in the control's store; the tree list item's own text when
  // empty (the root's, a label set again, or none).
  CLabelStore::TLabel m_label;
  int16_t m_anImages[wxTreeItemIcon_Max];
  std::unique_ptr<wxItemAttr> m_pAttr;
  const wxItemAttr* m_pSharedAttr = nullptr;
  wxColour m_hilightColour;
  // The label's logical x as last painted.
  int m_nTextX = 0;
  // Image width + label width + 2; -1 until measured.
  int16_t m_nWidth = -1;
  uint8_t m_nHeight = 0;
  bool m_bSelected = false;
  bool m_bHasPlus = false;
  bool m_bBold = false;
};

} // namespace VWC
} // namespace KOLVEX
