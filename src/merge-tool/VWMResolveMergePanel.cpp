/*
 * Shows one of several merges in a single view and keeps a model for each key in m_mapMerges.
 * ShowMerge finds or creates the model and populates the view from it; Reset empties the view but
 * leaves the models, so a key can be shown again. m_bShown tells whether m_nShownKey is current,
 * and saving and accepting a side do nothing without it. HandleHostEvent passes the host's
 * commands down to the panes.
 */
#include "VWMResolveMergePanel.h"

#include "VWMMergeCtrl.h"
#include "VWMMergeData.h"
#include "VWMMergeHeaders.h"
#include "VWXDiffHeaderCtrl.h"

#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWM {

CResolveMergePanel::CResolveMergePanel(wxWindow* pParent)
  : CMergeWnd(pParent, false, CMergeCtrl::GetDiffStatusBar()), m_bShown(false), m_nShownKey(0), m_bInProcessEvent(false)
{
  SetName(L"pnlResolveMerge");
}

// The models outlive the view that shows them: it lets go first.
CResolveMergePanel::~CResolveMergePanel()
{
  // m_mapMerges is destroyed right after this body, but the view, a child window, only later in
  // the base class, so it is reset while the models still exist.
  GetMergeCtrl()->Reset();
}

void CResolveMergePanel::ShowMerge(unsigned int nKey, VFH::CReadStream* pBase, VFH::CReadStream* pFile1,
                                   VFH::CReadStream* pFile2, const VCM::CString& strResultPath,
                                   const VDB::TMIMERecord& fileType, const VCM::CString& strTitle,
                                   const VCM::CString& strFile1Header, const VCM::CString& strFile2Header)
{
  if (m_bShown)
    Reset();
  std::unique_ptr<CMergeData>& pData = m_mapMerges[nKey];
  // The streams are read only the first time a key is shown. Later calls with that key ignore them
  // and reuse the model with its settled chunks.
  if (!pData)
  {
    pData = std::make_unique<CMergeData>();
    pData->Init(pBase, pFile1, pFile2);
  }
  const CMergeHeaders headers(strTitle, strFile1Header, strFile2Header);
  GetMergeCtrl()->Populate(pData.get(), strResultPath, fileType, headers);
  GetMergeCtrl()->Initialize();
  m_bShown = true;
  m_nShownKey = nKey;
}

bool CResolveMergePanel::HasMerge(unsigned int nKey) const
{
  return m_mapMerges.count(nKey) != 0;
}

bool CResolveMergePanel::HasConflict(unsigned int nKey) const
{
  const auto it = m_mapMerges.find(nKey);
  // An unknown key or an unpopulated model counts as a conflict, so SaveShown refuses both.
  return it == m_mapMerges.end() || !it->second->IsPopulated() || it->second->HasConflict();
}

bool CResolveMergePanel::GetShownKey(unsigned int& nKey) const
{
  // The key is written even when false is returned; after Reset it is still the last one shown.
  nKey = m_nShownKey;
  return m_bShown;
}

bool CResolveMergePanel::SaveShown()
{
  if (!m_bShown || HasConflict(m_nShownKey))
    return false;
  return GetMergeCtrl()->SaveFile();
}

void CResolveMergePanel::Reset()
{
  GetMergeCtrl()->Reset();
  m_bShown = false;
}

void CResolveMergePanel::AcceptFile(bool bFile2)
{
  if (m_bShown)
    GetMergeCtrl()->AcceptFile(bFile2);
}

std::vector<wxAcceleratorEntry> CResolveMergePanel::GetAcceleratorEntries() const
{
  const VCM::CArray<wxAcceleratorEntry> aEntries = GetMergeCtrl()->GetAcceleratorEntries();
  std::vector<wxAcceleratorEntry> aOut;
  for (int i = 0; i < aEntries.GetCount(); ++i)
    aOut.push_back(aEntries[i]);
  return aOut;
}

// As the merge dialog does: the focused pane first, else the merge view.
bool CResolveMergePanel::HandleHostEvent(wxEvent& event)
{
  const wxEventType nType = event.GetEventType();
  // An event the pane leaves unhandled can climb through the parents to the host and arrive here
  // again; the flag stops that second round.
  if ((nType != wxEVT_MENU && nType != wxEVT_UPDATE_UI) || m_bInProcessEvent)
    return false;
  wxWindow* pFocus = wxWindow::FindFocus();
  bool bInside = false;
  for (wxWindow* pWnd = pFocus; pWnd != nullptr && !bInside; pWnd = pWnd->GetParent())
    bInside = pWnd == this;
  // Focus outside the panel, no focus at all, or focus on the tool bar sends the event to the
  // merge view.
  if (!bInside || pFocus == GetToolBar())
    pFocus = GetMergeCtrl();
  m_bInProcessEvent = true;
  const bool bHandled = pFocus->GetEventHandler()->ProcessEvent(event);
  m_bInProcessEvent = false;
  return bHandled;
}

void CResolveMergePanel::SetOrigDiffWnd(int nWindowId)
{
  GetMergeCtrl()->SetOrigDiffWnd(nWindowId);
}

VCM::CString CResolveMergePanel::GetHeader(bool bFile2) const
{
  VWX::CDiffHeaderCtrl* pHeader = GetMergeCtrl()->GetHeader(bFile2);
  if (pHeader == nullptr || pHeader->GetLabelCtrl() == nullptr)
    return VCM::CString();
  return VCM::CString(pHeader->GetLabelCtrl()->GetLabel());
}

} // namespace VWM
} // namespace KOLVEX
