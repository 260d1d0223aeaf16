/*
 * Binds the search box to one filter at a time and carries its text and menu choice over to that
 * filter. Typing and menu choices only raise flags; a repeating timer reads them later and hands
 * the text on, while Enter passes it on directly. SetCurrentNode lets go of the previous filter
 * before it asks for the next, and falls back to Detach when there is none. Handlers that use the
 * filter first test its pointer for null.
 */
#include "VWXFilterCtrl.h"

#include "VWXFilterObject.h"
#include "VWXNode.h"

#include <wx/menu.h>
#include <wx/toplevel.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t DISABLED_TEXT[] = L"Disabled";

} // namespace

wxBEGIN_EVENT_TABLE(CFilterCtrl, wxSearchCtrl)
  EVT_TEXT_ENTER(wxID_ANY, CFilterCtrl::OnEnter)
  EVT_MENU_RANGE(0, CFilterObject::ENTRY_EXTRA, CFilterCtrl::OnMenuSelection)
  EVT_TIMER(wxID_ANY, CFilterCtrl::OnTimer)
  EVT_TEXT(wxID_ANY, CFilterCtrl::OnType)
  EVT_SEARCHCTRL_CANCEL_BTN(wxID_ANY, CFilterCtrl::OnClear)
wxEND_EVENT_TABLE()

CFilterCtrl::CFilterCtrl(wxWindow* pParent, CPerspectivePtr perspective)
  : wxSearchCtrl(pParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(WIDTH, -1), wxTE_PROCESS_ENTER,
                 wxDefaultValidator, L"Filterbar"),
    m_tPerspective(perspective), m_pFilter(nullptr), m_pMenu(nullptr), m_bTyped(false), m_bMenuChanged(false)
{
  // Ticks go to the timer's owner, so this must precede any Start for OnTimer to run.
  m_tTimer.SetOwner(this);
  SetMinSize(wxSize(WIDTH, -1));
  SetDescriptiveText(DISABLED_TEXT);
  ShowCancelButton(true);
  Layout();
}

CFilterCtrl::~CFilterCtrl()
{
  m_tTimer.Stop();
  if (m_pFilter != nullptr)
    m_pFilter->DetachFilterbar();
}

// The value is set before the typed flag is cleared: setting it raises a
// text event of its own.
void CFilterCtrl::SetCurrentNode(CNodePtr node)
{
  if (m_pFilter != nullptr)
    m_pFilter->DetachFilterbar();
  m_pFilter = node ? node->GetFilterObject(m_tPerspective) : nullptr;
  if (m_pFilter == nullptr)
  {
    Detach();
    return;
  }
  m_pFilter->AttachFilterbar();
  m_pMenu = m_pFilter->GetMenu();
  SetDescriptiveText(m_pFilter->GetDisplayString());
  SetValue(m_pFilter->GetFilterString());
  if (wxWindow* pTop = wxGetTopLevelParent(this))
    m_pFilter->SetFilterWndID(pTop->GetId());
  m_tTimer.Start(APPLY_INTERVAL_MS, wxTIMER_CONTINUOUS);
  SetMenu(m_pMenu);
  m_bTyped = false;
  m_bMenuChanged = false;
}

// Resets the box's side only; SetCurrentNode has already told the old filter. Emptying the value
// raises a text event too, so the flags are cleared last.
void CFilterCtrl::Detach()
{
  m_pFilter = nullptr;
  m_pMenu = nullptr;
  SetDescriptiveText(DISABLED_TEXT);
  SetValue(wxEmptyString);
  m_tTimer.Stop();
  SetMenu(nullptr);
  m_bTyped = false;
  m_bMenuChanged = false;
}

void CFilterCtrl::OnType(wxCommandEvent& event)
{
  m_bTyped = true;
  event.Skip();
}

void CFilterCtrl::OnEnter(wxCommandEvent& event)
{
  if (m_pFilter != nullptr)
    m_pFilter->SetFilterString(event.GetString());
  event.Skip();
}

void CFilterCtrl::OnClear(wxCommandEvent&)
{
  // Clearing raises a text event, so OnType sets the flag and the next tick applies the empty
  // text.
  Clear();
}

// A new column takes effect at the next tick even when the text stays.
void CFilterCtrl::OnMenuSelection(wxCommandEvent& event)
{
  if (m_pFilter == nullptr || m_pMenu == nullptr)
    return;
  wxMenuItem* pItem = m_pMenu->FindItem(event.GetId());
  if (pItem == nullptr)
    return;
  pItem->Check(true);
  const VCM::CString strLabel(pItem->GetItemLabelText());
  VCM::CString strDisplay;
  strDisplay.DoFormatUnicode(L"Filter '%s'", strLabel.wc_str());
  SetDescriptiveText(strDisplay);
  m_pFilter->SetSelection(event.GetId(), strLabel);
  // Both flags are needed: without the first OnTimer returns early, and without the second
  // unchanged text is not handed over.
  m_bTyped = true;
  m_bMenuChanged = true;
}

// While a modal dialog or a long operation holds the window, the text
// waits for a later tick.
void CFilterCtrl::OnTimer(wxTimerEvent&)
{
  if (m_pFilter == nullptr || !m_bTyped || !IsEnabledUpToTop())
    return;
  const VCM::CString strText(GetValue());
  // Text changed from "ab" to "abc" and back between two ticks equals the filter's string, so
  // nothing is set.
  if (m_bMenuChanged || strText != m_pFilter->GetFilterString())
    m_pFilter->SetFilterString(strText);
  m_bTyped = false;
  m_bMenuChanged = false;
}

bool CFilterCtrl::IsEnabledUpToTop() const
{
  for (const wxWindow* pWindow = this; pWindow != nullptr; pWindow = pWindow->GetParent())
  {
    if (!pWindow->IsThisEnabled())
      return false;
    // A disabled frame behind the box's own dialog does not count.
    if (pWindow->IsTopLevel())
      break;
  }
  return true;
}

} // namespace VWX
} // namespace KOLVEX
