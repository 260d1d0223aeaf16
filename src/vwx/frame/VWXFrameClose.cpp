// The main frame closing down: every perspective may veto first, then the
// window's settings are saved and the frame lets go of its panes, dialogs,
// floating frames, node handles and the server nodes, in that order, before
// the toolkit destroys it.

#include "VWXFrame.h"

#include "VWXApplication.h"
#include "VWXFrameDefs.h"
#include "VWXGuiThreadCall.h"
#include "VWXModalExit.h"
#include "VWXPerspective.h"
#include "VWXServerNodeFactory.h"

#include <wx/splitter.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t SHOW_LOG_KEY[] = L"Show Log";
const wchar_t LOG_POSITION_KEY[] = L"Log Position";

} // namespace

// When the desktop session ends nobody answers a question, so no
// perspective is asked and the window's settings stay as they were. A close
// asked for while modal dialogs run waits until they have been cancelled and
// their callers have returned: their dialogs are the frame's children.
void CFrame::OnCloseWindow(wxCloseEvent& event)
{
  if (EndModalStateFirst(event))
    return;
  if (!m_bSessionEnding)
  {
    if (PerspectiveVetoesClose(event))
      return;
    SaveFrameSettings();
  }
  SetActiveReposPspCtx();
  SetSizer(nullptr, true);
  m_pSplitter = nullptr;
  m_pHostPanel = nullptr;
  m_pListLog = nullptr;
  DestroyNonModalDlgs();
  DestroyFloatingFrames();
  ForgetNodeHandles();
  if (CApplication* pApp = CApplication::GetInstance())
  {
    pApp->GetServerNodeFactory().Empty();
    // No worker hands work to the frame from here on.
    CGuiCallsClosed tClosed;
    pApp->SetFrame(nullptr);
  }
  wxTopLevelWindowBase::OnCloseWindow(event);
}

// The close comes back as File > Exit's once nothing modal is left.
bool CFrame::EndModalStateFirst(wxCloseEvent& event)
{
  CApplication* pApp = CApplication::GetInstance();
  CModalExit* pModalExit = pApp != nullptr ? pApp->GetModalExit() : nullptr;
  if (pModalExit == nullptr || !pModalExit->EndsFirst([] {
        if (CApplication* pNow = CApplication::GetInstance())
          pNow->RequestExit();
      }))
    return false;
  if (event.CanVeto())
    event.Veto();
  return true;
}

// Later perspectives are not asked once one vetoed.
bool CFrame::PerspectiveVetoesClose(wxCloseEvent& event)
{
  VCM::CArray<CPerspective*> aPerspectives(0);
  GetFramePerspectives(aPerspectives);
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
  {
    aPerspectives[i]->HandleClose(event);
    if (event.CanVeto() && event.GetVeto())
    {
      SelectPerspective(CPerspectivePtr(aPerspectives[i]), true);
      return true;
    }
  }
  return false;
}

// A hidden log has no divider: its position is written as 0.
void CFrame::SaveFrameSettings()
{
  m_tSettings.Finalise(static_cast<wxTopLevelWindow*>(this));
  m_tSettings.Write(TB_SIZE_KEY, static_cast<long>(GetToolbarStatus()));
  m_tSettings.Write(SHOW_LOG_KEY, m_bShowLog);
  const bool bSplit = m_bShowLog && m_pSplitter != nullptr && m_pSplitter->IsSplit();
  m_tSettings.Write(LOG_POSITION_KEY, static_cast<long>(bSplit ? m_pSplitter->GetSashPosition() : 0));
}

// The entries stay, so that a reply still arriving is fetched and dropped.
void CFrame::ForgetNodeHandles()
{
  for (int i = 0; i < m_aAsyncMethods.GetCount(); ++i)
  {
    VCM::CArray<CNodePtr>& aNodes = m_aAsyncMethods[i].m_aNodes;
    for (int j = 0; j < aNodes.GetCount(); ++j)
      aNodes[j] = CNodePtr();
  }
  for (int i = 0; i < m_aNotificationSinks.GetCount(); ++i)
    m_aNotificationSinks[i].m_pNode = nullptr;
}

} // namespace VWX
} // namespace KOLVEX
