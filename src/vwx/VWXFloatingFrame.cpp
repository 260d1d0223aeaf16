#include "VWXFloatingFrame.h"

#include "VWXDiffStatusbar.h"
#include "VWXFrame.h"
#include "VWXListLog.h"

namespace KOLVEX {
namespace VWX {

wxBEGIN_EVENT_TABLE(CFloatingFrame, CFrameCmn)
  EVT_ACTIVATE(CFloatingFrame::OnActivate)
  EVT_CLOSE(CFloatingFrame::OnClose)
wxEND_EVENT_TABLE()

CFloatingFrame::CFloatingFrame(bool bModal)
  : CFrameCmn(nullptr, wxID_ANY, VCM::CString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
              VCM::CString(wxFrameNameStr)),
    m_bModal(bModal), m_bClosed(false), m_pStatusBar(nullptr)
{
  m_pStatusBar = new CDiffStatusbar(this);
  SetStatusBar(m_pStatusBar);
  if (CFrame* pFrame = CFrame::GetMainFrame())
  {
    pFrame->RegisterFloatingFrame(this);
    SetIcons(pFrame->GetImageFactory()->GetKolvexIcon());
    // The new status bar starts with the counts the log already holds.
    if (CListLog* pLog = pFrame->GetListLog())
      pLog->NotifyLogChanges();
  }
}

// A frame deleted without closing must not stay registered.
CFloatingFrame::~CFloatingFrame()
{
  Unregister();
}

void CFloatingFrame::Unregister()
{
  if (m_bClosed)
    return;
  m_bClosed = true;
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->UnregisterFloatingFrame(this);
}

void CFloatingFrame::OpenWindow(CNodePtr node, TWndLaunchMode, unsigned int)
{
  m_tNode = node;
  if (node)
    SetTitle(node->GetTreeTxt());
  Show(true);
}

void CFloatingFrame::OnActivate(wxActivateEvent& event)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->ActivateFloatingFrame(event.GetActive() ? this : nullptr);
  event.Skip();
}

void CFloatingFrame::OnClose(wxCloseEvent&)
{
  Unregister();
  Destroy();
}

} // namespace VWX
} // namespace KOLVEX
