/*
 * Drives a real diff panel inside a host window for the GUI tests. Open, Refill and CloseDiff
 * manage the single panel in m_pDiff, and the other helpers reach its control through Ctrl, so
 * they need an open window first. Files are written to the test's own folder and passed on by
 * path. Steps that change the screen end in Settle, which lets pending events run before a test
 * looks at the result.
 */
#include "TextDiffFixture.h"

#include "GuiHarness.h"
#include "ScreenPixels.h"
#include "VCMArray.h"
#include "VROMIMEAppConfig.h"
#include "VWXDiff.h"
#include "VWXDiffStatusbar.h"
#include "VWXTextDiffCtrl.h"
#include "VWXTextDiffWnd.h"
#include "WaitFor.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>
#include <wx/uiaction.h>

#include <fstream>

namespace KOLVEX {
namespace TEST {

void CTextDiffFixture::SetUp()
{
  CControlsFixture::SetUp();
  // A fatal failure in the base SetUp returns from that function only, so it is asked for here
  // before the host is used.
  if (!HasFatalFailure())
    Start(m_pHost);
}

void CTextDiffFixture::TearDown()
{
  // The panel goes first, while its host is still there. A wxWidgets parent deletes its children,
  // which would leave m_pDiff dangling.
  Stop();
  CControlsFixture::TearDown();
}

void CTextDiffDriver::Start(wxWindow* pHost)
{
  m_pDiffHost = pHost;
  VRO::CMIMEAppConfig().AddMIMEFilter(Filter(L"text", L"plain"));
  m_pDiffHost->SetClientSize(900, 500);
  // The resize may arrive late, and Open takes the panel's size from the host.
  WaitFor([&] { return m_pDiffHost->GetClientSize() == wxSize(900, 500); });
}

void CTextDiffDriver::Stop()
{
  CloseDiff();
}

void CTextDiffDriver::Settle()
{
  // Twenty rounds with 10 ms pauses take at least 200 ms, which gives events that come in late a
  // chance to be handled.
  for (int i = 0; i < 20; ++i)
  {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

VRO::TMIMEAppFilter CTextDiffDriver::Filter(const wchar_t* pszType, const wchar_t* pszSubType,
                                             const wchar_t* pszExtension)
{
  VRO::TMIMEAppFilter filter;
  filter.strType = pszType;
  filter.strSubType = pszSubType;
  filter.strExtension = pszExtension;
  return filter;
}

VDB::TMIMERecord CTextDiffDriver::Type(const wchar_t* pszMIMEType)
{
  VDB::TMIMERecord type;
  type.Type = pszMIMEType;
  type.Flags = L"u";
  return type;
}

VWX::CDiffHeaders CTextDiffDriver::Headers(const wchar_t* pszLeft, const wchar_t* pszRight)
{
  return VWX::CDiffHeaders(VCM::CString(L"Differences"), VCM::CString(pszLeft), VCM::CString(pszRight));
}

wxString CTextDiffDriver::Write(const std::string& strName, const std::string& strText) const
{
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // path is returned. Binary mode keeps "\n" as it is, and an older file of that name is replaced.
  std::ofstream(m_tFiles.GetPath() + "/" + strName, std::ios::binary | std::ios::trunc) << strText;
  return m_tFiles.File(strName);
}

std::string CTextDiffDriver::NumberedLines(int nCount, const char* pszPrefix)
{
  std::string strText;
  // Numbering starts at 0: a count of 2 with the prefix "x" gives "x0\nx1\n".
  for (int i = 0; i < nCount; ++i)
    strText += pszPrefix + std::to_string(i) + "\n";
  return strText;
}

VWX::CDiff* CTextDiffDriver::Open(const wxString& strLeft, const wxString& strRight, unsigned int nTopLine,
                                   const VWX::CDiffHeaders& headers, const VDB::TMIMERecord& type)
{
  // The old panel ends before the new one is made, so the new one can read what the old one
  // stored.
  CloseDiff();
  m_pDiff = new VWX::CDiff(m_pDiffHost, nullptr, nullptr, strLeft, nullptr, strRight, type, type, headers, false, nTopLine);
  m_pDiff->SetSize(m_pDiffHost->GetClientSize());
  m_pDiffHost->Layout();
  Settle();
  return m_pDiff;
}

void CTextDiffDriver::Refill(const wxString& strLeft, const wxString& strRight, unsigned int nTopLine,
                              const VWX::CDiffHeaders& headers, const VDB::TMIMERecord& type)
{
  // Works on the existing panel, so Open must have come first.
  m_pDiff->Populate(nullptr, nullptr, strLeft, nullptr, strRight, type, type, headers, nTopLine);
  Settle();
}

void CTextDiffDriver::CloseDiff()
{
  if (m_pDiff == nullptr)
    return;
  // At once, not at the next idle: what it keeps at its end is read next.
  delete m_pDiff;
  m_pDiff = nullptr;
  Settle();
}

VWX::CTextDiffCtrl* CTextDiffDriver::Ctrl() const
{
  // Null covers both no panel at all and a panel that holds no window yet.
  if (m_pDiff == nullptr || m_pDiff->GetTextDiffWnd() == nullptr)
    return nullptr;
  return m_pDiff->GetTextDiffWnd()->GetDiffCtrl();
}

VWX::CDiffStatusbar* CTextDiffDriver::Bar()
{
  return VWX::CTextDiffCtrl::GetDiffStatusBar();
}

std::string CTextDiffDriver::Field(int nField)
{
  VWX::CDiffStatusbar* pBar = Bar();
  return pBar != nullptr ? pBar->GetStatusText(nField).utf8_string() : std::string("<no status bar>");
}

std::vector<unsigned int> CTextDiffDriver::Selected() const
{
  std::vector<unsigned int> aRows;
  const VCM::CArray<unsigned int>& arrRows = Ctrl()->GetSelection();
  for (int i = 0; i < arrRows.GetCount(); ++i)
    aRows.push_back(arrRows[i]);
  return aRows;
}

void CTextDiffDriver::Command(int nId, bool bChecked) const
{
  // The event is processed before this returns, so a test can check the effect on the next line.
  // The integer is what the handler reads as the checked state.
  wxCommandEvent event(wxEVT_MENU, nId);
  event.SetEventObject(Ctrl());
  event.SetInt(bChecked ? 1 : 0);
  Ctrl()->GetEventHandler()->ProcessEvent(event);
}

bool CTextDiffDriver::Enabled(int nId) const
{
  wxUpdateUIEvent event(nId);
  event.SetEventObject(Ctrl());
  Ctrl()->GetEventHandler()->ProcessEvent(event);
  // A command that no handler answers leaves GetSetEnabled false and so counts as disabled.
  return event.GetSetEnabled() && event.GetEnabled();
}

bool CTextDiffDriver::PressKey(wxWindow* pPane, int nKey, int nModifiers)
{
  if (wxTopLevelWindow* pTop = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(pPane)))
    pTop->Raise();
  pPane->SetFocus();
  // The key goes to whatever has the focus; without this wait it could land in another window.
  if (!WaitFor([&] { return pPane->HasFocus(); }))
    return false;
  Input().Char(nKey, nModifiers);
  Settle();
  return true;
}

wxImage CTextDiffDriver::Grab(wxWindow* pWindow)
{
  // The pixels come from the screen, so the window is repainted in full and given time to appear
  // before they are read.
  pWindow->Refresh(true);
  pWindow->Update();
  Settle();
  return ReadScreenArea(wxRect(pWindow->ClientToScreen(wxPoint(0, 0)), pWindow->GetClientSize()));
}

} // namespace TEST
} // namespace KOLVEX
