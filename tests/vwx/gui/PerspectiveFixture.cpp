/*
 * Builds the perspective, recording windows and test nodes that the GUI tests drive. Constructing
 * a CPanelPerspective makes and shows a host frame, populates the perspective and drains pending
 * events, so a test starts with an initialised one. Opening a CShowNode in it calls GetDisplayWnd,
 * which counts the request and returns a new CRecordingWnd or null. ShownName and Names turn the
 * result into strings to compare.
 */
#include "PerspectiveFixture.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <sstream>

namespace KOLVEX {
namespace TEST {

CRecordingWnd::CRecordingWnd(wxWindow* pParent, VWX::CPerspectivePtr perspective, TWndType nType)
  : wxPanel(pParent), IWndDetail(perspective, nType, false)
{
}

VWX::IWndDetail* CShowNode::GetDisplayWnd(VWX::CPerspectivePtr perspective, VWX::IWndDetail*, unsigned int)
{
  ++nAsked;
  if (!bGivesWindow)
    return nullptr;
  return new CRecordingWnd(perspective.GetContainingWnd(), perspective);
}

CPanelPerspective::CPanelPerspective()
  : VWX::CPerspective(VWX::PSP_WORKSPACES, VCM::CString(L"Panel"), VWX::IMG_APPLICATION, 0),
    m_pHost(new wxFrame(nullptr, wxID_ANY, L"Perspective host", wxDefaultPosition, wxSize(400, 300))),
    m_pPanel(new wxPanel(m_pHost))
{
  m_pHost->Show();
  Populate();
  // Run from this constructor's body, so the init event reaches the OnInitialize override here and
  // nInitialised is 1 on return.
  wxTheApp->ProcessPendingEvents();
}

// The host goes with the perspective, as a derived perspective's window
// would; its windows forget the perspective first.
CPanelPerspective::~CPanelPerspective()
{
  // Destroy() on a top-level frame only queues its deletion for idle time, so m_pPanel outlives
  // the base destructor.
  m_pHost->Destroy();
}

std::string CPanelPerspective::ShownName()
{
  VWX::IWndDetail* pShown = GetDisplayIWnd();
  if (pShown == nullptr || !pShown->GetNode())
    return "";
  // The downcast is unchecked: only windows showing test nodes may be displayed here.
  return static_cast<CTestNode*>(static_cast<VWX::CNode*>(pShown->GetNode()))->Name();
}

CShowNodes::CShowNodes(const std::string& strNames, VWX::CNodeFactory* pFactory)
{
  std::istringstream tNames(strNames);
  std::string strName;
  while (tNames >> strName)
    m_mapNodes[strName] = new CShowNode(wxString::FromUTF8(strName).wc_str(), pFactory);
}

CShowNodes::~CShowNodes()
{
  // Deletes whatever is still in the map, so a node its factory deleted must be taken out with
  // Forget first.
  for (auto& tEntry : m_mapNodes)
    delete tEntry.second;
}

std::string CShowNodes::Names(const VCM::CArray<VWX::CNodePtr>& aNodes)
{
  std::string strNames;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    if (!strNames.empty())
      strNames += " ";
    // An empty handle is written as "-", so A, empty, B gives "A - B".
    strNames += aNodes[i] ? static_cast<CTestNode*>(static_cast<VWX::CNode*>(aNodes[i]))->Name() : "-";
  }
  return strNames;
}

} // namespace TEST
} // namespace KOLVEX
