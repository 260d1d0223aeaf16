#pragma once
// The search box that filters the list of the node shown beside it. What
// is typed reaches the node's filter at the next tick of a one-second
// timer (at once on Enter), and only while the box's windows are enabled;
// its menu chooses the column or the extra search of the filter.

#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"

#include <wx/srchctrl.h>
#include <wx/timer.h>

class wxMenu;

namespace KOLVEX {
namespace VWX {

class CFilterObject;

class CFilterCtrl : public wxSearchCtrl
{
public:
  static const int WIDTH = 180;
  static const int APPLY_INTERVAL_MS = 1000;

  CFilterCtrl(wxWindow* pParent, CPerspectivePtr perspective);
  ~CFilterCtrl() override;
  CFilterCtrl(const CFilterCtrl&) = delete;
  CFilterCtrl& operator=(const CFilterCtrl&) = delete;

  // Attaches the bar to the node's filter; an empty handle, or a node
  // that gives none, leaves the bar disabled.
  void SetCurrentNode(CNodePtr node);
  CFilterObject* GetFilter() const { return m_pFilter; }
  // The menu the search control holds now; null for none.
  wxMenu* GetFilterMenu() const { return m_pMenu; }
  wxTimer& GetApplyTimer() { return m_tTimer; }

  void OnType(wxCommandEvent& event);
  void OnEnter(wxCommandEvent& event);
  void OnClear(wxCommandEvent& event);
  void OnMenuSelection(wxCommandEvent& event);
  void OnTimer(wxTimerEvent& event);

private:
  void Detach();
  // The bar and every window above it, up to its top-level window.
  bool IsEnabledUpToTop() const;

  CPerspectivePtr m_tPerspective;
  CFilterObject* m_pFilter;
  wxMenu* m_pMenu;
  wxTimer m_tTimer;
  bool m_bTyped;
  bool m_bMenuChanged;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
