#include "VWXStreamsPsp.h"

#include "VWXDlgConfig.h"
#include "VWXFrameDefs.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamsPspCtrler.h"

namespace KOLVEX {
namespace VWX {

wxBEGIN_EVENT_TABLE(CStreamsPsp, CTreeNotebookPsp)
  EVT_MENU_RANGE(FrameDefs::ID_ROUTED_FIRST, FrameDefs::ID_ROUTED_LAST, CStreamsPsp::OnCmd)
  EVT_BUTTON(wxID_ANY, CStreamsPsp::OnCmd)
  EVT_UPDATE_UI_RANGE(FrameDefs::ID_ROUTED_FIRST, FrameDefs::ID_ROUTED_LAST, CStreamsPsp::OnUpdateUI)
  EVT_CLOSE(CStreamsPsp::OnClose)
  EVT_SIZE(CStreamsPsp::OnSizeEvent)
wxEND_EVENT_TABLE()

CStreamsPsp::CStreamsPsp(wxWindow* pParent, CReposNodePtr repository)
  : CTreeNotebookPsp(pParent, PSP_REPOSITORY, VCM::CString(L"Streams"), repository, CMappingFolderNodePtr(),
                     FILTER_TOOLBAR, static_cast<EImageId>(30))
{
  const CNodePtr streams = GetCtrlerRoot();
  if (static_cast<CNode*>(streams) != nullptr)
    SetNode(streams);
}

void CStreamsPsp::Populate()
{
  CTreeNotebookPsp::Populate();
  bool bShow = true;
  CDlgConfig(L"StreamGettingStarted", 0, 0).Read(L"show", &bShow, true);
  m_bWantedGettingStarted = bShow;
}

CPspCtrler* CStreamsPsp::CreateCtrler(wxWindow* pParent)
{
  return new CStreamsPspCtrler(pParent, this);
}

// A repository whose factory has gone has no Streams node: the perspective
// then shows an empty tree rather than failing.
CNodePtr CStreamsPsp::GetCtrlerRoot() const
{
  CReposNodePtr repository = GetRepository();
  CReposNode* pRepos = static_cast<CReposNode*>(repository);
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  return pFactory != nullptr ? pFactory->GetStreamsRoot() : CNodePtr();
}

// The routing hands a command or an update it does not take itself to the
// focused window, and from a window inside this panel it climbs back up to
// this table. Taken here a second time, it would be swallowed unanswered (the
// routing is busy), and the routing would stop as though it had been
// answered: updates left Back and Forward as they were, and a command the
// routing should have finished went nowhere. Such an event is let go as
// unanswered instead, and no higher, so the routing goes on to its own end.
bool CStreamsPsp::LetRoutedEventGo(wxEvent& event)
{
  if (!IsProcessingEvents())
    return false;
  event.StopPropagation();
  event.Skip();
  return true;
}

void CStreamsPsp::OnCmd(wxCommandEvent& event)
{
  if (LetRoutedEventGo(event))
    return;
  ++m_nTableCommands;
  HandleCmd(event.GetId());
}

// The routing may hand an update to a focused window outside this panel,
// whose way back through the frame ends at this perspective while it is
// still busy: the update then comes back taken but unanswered, and the
// perspective's own answer (Back, Forward and Up by the history) stands.
void CStreamsPsp::OnUpdateUI(wxUpdateUIEvent& event)
{
  if (LetRoutedEventGo(event))
    return;
  HandleUpdateUI(event);
  if (!event.GetSetEnabled())
    CPerspective::HandleUpdateUI(event);
}

void CStreamsPsp::OnClose(wxCloseEvent& event)
{
  HandleClose(event);
}

// The split's own layout first, then the panel's default size handling.
void CStreamsPsp::OnSizeEvent(wxSizeEvent& event)
{
  OnSize();
  event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
