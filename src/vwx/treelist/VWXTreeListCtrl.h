#pragma once
// The client's tree list: a tree whose rows carry one text per column, with
// the column headings over a scrolled body. Its members mean what those of
// the toolkit's tree list mean, with wxTreeItemId items and wxTreeItemData
// client data, but no item operation costs more with more siblings and it
// fills thousands of rows at once. It raises wxTreeEvents as itself:
// expanding, expanded, collapsing, collapsed, selection changes by the
// user, activation and the item menu. Without its header and with one
// column it is a plain tree.

#include "VWXTreeListBody.h"

#include <wx/headercol.h>
#include <wx/window.h>

class wxHeaderCtrl;

namespace KOLVEX {
namespace VWX {

class CTreeListCtrl : public wxWindow
{
public:
  // Style bit: no column headings.
  static const long NO_HEADER = 0x0010;

  CTreeListCtrl(wxWindow* pParent, wxWindowID id, const wxPoint& tPos = wxDefaultPosition,
                const wxSize& tSize = wxDefaultSize, long nStyle = 0);

  int AppendColumn(const wxString& strTitle, int nWidth = wxCOL_WIDTH_AUTOSIZE, wxAlignment eAlign = wxALIGN_LEFT,
                   int nFlags = wxCOL_RESIZABLE)
  {
    return m_pBody->AppendColumn(strTitle, nWidth, eAlign, nFlags);
  }
  void ClearColumns() { m_pBody->ClearColumns(); }
  unsigned int GetColumnCount() const { return m_pBody->GetColumnCount(); }
  int GetColumnWidth(unsigned int nColumn) const { return m_pBody->GetColumnWidth(nColumn); }
  void SetColumnWidth(unsigned int nColumn, int nWidth) { m_pBody->SetColumnWidth(nColumn, nWidth); }

  wxTreeItemId GetRootItem() const { return m_pBody->GetRootItem(); }
  wxTreeItemId AppendItem(const wxTreeItemId& parent, const wxString& strText, int nImageClosed = -1,
                          int nImageOpened = -1, wxTreeItemData* pData = nullptr)
  {
    return m_pBody->AppendItem(parent, strText, nImageClosed, nImageOpened, pData);
  }
  wxTreeItemId InsertItem(const wxTreeItemId& parent, const wxTreeItemId& previous, const wxString& strText,
                          int nImageClosed = -1, int nImageOpened = -1, wxTreeItemData* pData = nullptr)
  {
    return m_pBody->InsertItem(parent, previous, strText, nImageClosed, nImageOpened, pData);
  }
  wxTreeItemId PrependItem(const wxTreeItemId& parent, const wxString& strText, int nImageClosed = -1,
                           int nImageOpened = -1, wxTreeItemData* pData = nullptr)
  {
    return m_pBody->PrependItem(parent, strText, nImageClosed, nImageOpened, pData);
  }
  void DeleteItem(const wxTreeItemId& item) { m_pBody->DeleteItem(item); }
  void DeleteAllItems() { m_pBody->DeleteAllItems(); }

  wxTreeItemId GetItemParent(const wxTreeItemId& item) const { return m_pBody->GetItemParent(item); }
  wxTreeItemId GetFirstChild(const wxTreeItemId& item) const { return m_pBody->GetFirstChild(item); }
  wxTreeItemId GetNextSibling(const wxTreeItemId& item) const { return m_pBody->GetNextSibling(item); }

  wxString GetItemText(const wxTreeItemId& item, unsigned int nColumn = 0) const
  {
    return m_pBody->GetItemText(item, nColumn);
  }
  void SetItemText(const wxTreeItemId& item, unsigned int nColumn, const wxString& strText)
  {
    m_pBody->SetItemText(item, nColumn, strText);
  }
  void SetItemImage(const wxTreeItemId& item, int nClosed, int nOpened = -1)
  {
    m_pBody->SetItemImage(item, nClosed, nOpened);
  }
  wxTreeItemData* GetItemData(const wxTreeItemId& item) const { return m_pBody->GetItemData(item); }
  void SetItemData(const wxTreeItemId& item, wxTreeItemData* pData) { m_pBody->SetItemData(item, pData); }

  void Expand(const wxTreeItemId& item) { m_pBody->Expand(item); }
  void Collapse(const wxTreeItemId& item) { m_pBody->Collapse(item); }
  bool IsExpanded(const wxTreeItemId& item) const { return m_pBody->IsExpanded(item); }
  void Select(const wxTreeItemId& item) { m_pBody->Select(item); }
  void Unselect(const wxTreeItemId& item) { m_pBody->Unselect(item); }
  wxTreeItemId GetSelection() const { return m_pBody->GetSelection(); }
  void EnsureVisible(const wxTreeItemId& item) { m_pBody->EnsureVisible(item); }
  // Not owned.
  void SetImageList(wxImageList* pImages) { m_pBody->SetImageList(pImages); }
  wxImageList* GetImageList() const { return m_pBody->GetImageList(); }

  CTreeListBody* GetBody() const { return m_pBody; }
  // Null without headings.
  wxHeaderCtrl* GetHeader() const { return m_pHeader; }

  bool SetBackgroundColour(const wxColour& colour) override;
  bool SetForegroundColour(const wxColour& colour) override;
  void SetFocus() override;
  bool AcceptsFocus() const override { return false; }

private:
  CTreeListBody* m_pBody;
  wxHeaderCtrl* m_pHeader = nullptr;
};

} // namespace VWX
} // namespace KOLVEX
