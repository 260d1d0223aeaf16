#pragma once
// The filter of a node's list: it decides which children the node's list
// views show. A node builds its filter on first demand and detaches it as
// it goes; the filter outlives the node while a filter bar holds it.

#include "VCMString.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"

#include <cstdint>

class wxMenu;

namespace KOLVEX {
namespace VWX {

class CFilterObject
{
public:
  // The entries of a filter menu, by id: column c has c + 1, up to
  // MAX_COLUMN_ENTRIES; then all columns, and the extra search of a
  // variant.
  enum
  {
    MAX_COLUMN_ENTRIES = 19,
    ENTRY_ALL_COLUMNS = 20,
    ENTRY_EXTRA = 21
  };

  CFilterObject(CPerspectivePtr perspective, CNodePtr node);
  CFilterObject(const CFilterObject&) = delete;
  CFilterObject& operator=(const CFilterObject&) = delete;

  // --- the operations a filter may change, in slot order ---

  virtual ~CFilterObject();
  // A new menu the caller owns, or null for none.
  virtual wxMenu* GetMenu() { return nullptr; }
  // Stores the text; the node's windows list its children again.
  virtual void SetFilterString(const VCM::CString& strFilter);
  virtual VCM::CString GetFilterString() { return m_strFilter; }
  virtual bool HasFilter() const { return !m_strFilter.empty(); }
  // Whether the child passes.
  virtual bool IncludeChild(CNodePtr child) = 0;
  // What the filter bar shows while it is empty.
  virtual VCM::CString GetDisplayString() { return m_strDisplay; }
  virtual void AttachFilterbar();
  // The last bar to let go of a filter its node gave up frees it: the
  // caller never touches the filter afterwards.
  virtual void DetachFilterbar();
  virtual void Initialise() = 0;
  virtual void Reset() {}
  // False keeps the filter for whoever else owns it.
  virtual bool DeleteWhenNotNeeded() { return true; }

  // --- the rest ---

  // The checked menu entry, and "Filter '%s'" with its label shown.
  void SetSelection(int nEntry, const VCM::CString& strLabel);
  int GetSelection() const { return m_nSelection; }
  CPerspectivePtr GetPerspective() const { return m_tPerspective; }
  CNodePtr GetNode() const { return m_tNode; }
  // The top-level window whose filter bar attached the filter last: the
  // filter acts in that window only.
  int GetFilterWndID() const { return m_nFilterWndID; }
  void SetFilterWndID(int nWindowID) { m_nFilterWndID = nWindowID; }
  int GetFilterbarCount() const { return m_nFilterbars; }
  // The node is gone: the filter marks nothing dirty any more, and goes as
  // soon as no bar holds it. Either may free the filter.
  void DetachFromNode();
  // The node gives the filter up while it lives on.
  void RegisterDelete();

protected:
  void SetDisplayString(const VCM::CString& strDisplay) { m_strDisplay = strDisplay; }
  void SetSelectionEntry(int nEntry) { m_nSelection = nEntry; }
  // Sets the text without telling the node.
  void ResetFilterString() { m_strFilter.clear(); }

private:
  void DeleteIfUnneeded();

  CPerspectivePtr m_tPerspective;
  CNodePtr m_tNode;
  VCM::CString m_strFilter;
  int m_nSelection;
  VCM::CString m_strDisplay;
  int m_nFilterWndID;
  uint8_t m_nFilterbars;
  // The node no longer keeps the filter.
  bool m_bGivenUp;
};

} // namespace VWX
} // namespace KOLVEX
