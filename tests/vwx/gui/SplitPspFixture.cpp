/*
 * Builds real windows and repository nodes for the split perspective tests. A host frame holds a
 * test perspective, which makes a recording controller when asked for one. The repository comes
 * either from a detached proxy or from a server registered with the application, and both get
 * their view from the same helper. Destroying the host also destroys the perspective in it, so
 * tests can check what its destructor stored.
 */
#include "SplitPspFixture.h"

#include "GuiHarness.h"
#include "VDBUserReposRecord.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXServerNodeFactory.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {

namespace {

// Fills in just the id and the name; the rest of the record keeps its defaults. The result is a
// bare pointer that the callers hand straight to a factory.
VRO::CReposViewProxy* NewView(VRM::IConnectionProxyBase* pProxy, unsigned int nReposID, const wchar_t* pszName)
{
  VDB::TUserReposRecord tRecord;
  tRecord.ReposID = nReposID;
  tRecord.ReposName = pszName;
  return new VRO::CReposViewProxy(pProxy, tRecord);
}

} // namespace

// The window itself counts, so one with two childless children gives 3.
int CountWindows(wxWindow* pWindow)
{
  int nCount = 1;
  for (wxWindow* pChild : pWindow->GetChildren())
    nCount += CountWindows(pChild);
  return nCount;
}

bool SameBitmap(const wxBitmap& tFirst, const wxBitmap& tSecond)
{
  // Equal sizes are a precondition for the comparison below, which takes its length from the first
  // image. An invalid bitmap equals nothing, not even another invalid one.
  if (!tFirst.IsOk() || !tSecond.IsOk() || tFirst.GetSize() != tSecond.GetSize())
    return false;
  const wxImage a = tFirst.ConvertToImage();
  const wxImage b = tSecond.ConvertToImage();
  // Three bytes a pixel, red, green and blue; transparency is not compared.
  return std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

CHostFrame::CHostFrame(const wxSize& tSize)
  : m_pFrame(new wxFrame(nullptr, wxID_ANY, L"Perspective host", wxPoint(0, 0), tSize))
{
  m_pFrame->SetSizer(new wxBoxSizer(wxVERTICAL));
  m_pFrame->Show();
}

CHostFrame::~CHostFrame()
{
  m_pFrame->Destroy();
  // Destroy() on a frame only queues it for deletion. The idle pass carries that out, so the
  // children's destructors have run when this returns.
  wxTheApp->ProcessIdle();
}

void CHostFrame::Fill(wxWindow* pChild)
{
  m_pFrame->GetSizer()->Add(pChild, 1, wxEXPAND);
  m_pFrame->Layout();
}

CRecordingCtrler::CRecordingCtrler(wxWindow* pParent, VWX::CPerspectivePtr perspective)
  : wxPanel(pParent), VWX::CPspCtrler(perspective)
{
}

void CRecordingCtrler::SetDisplayNode(VWX::CNodePtr node)
{
  // A non-null node must be a CTestNode, as the cast is unchecked. A null node records
  // "SetDisplayNode " with nothing after the space.
  aCalls.push_back("SetDisplayNode " + (node ? static_cast<CTestNode*>(static_cast<VWX::CNode*>(node))->Name() : ""));
}

CTestNotebookPsp::CTestNotebookPsp(wxWindow* pParent, VWX::CReposNodePtr repository, bool bWithCtrler,
                                   unsigned int nFlags, const wchar_t* pszName,
                                   VWX::CMappingFolderNodePtr workspace)
  : wxPanel(pParent), VWX::CNotebookPsp(VWX::PSP_WORKSPACE, VCM::CString(pszName), VWX::IMG_APPLICATION, repository,
                                       workspace, nFlags),
    m_bWithCtrler(bWithCtrler)
{
}

VWX::CPspCtrler* CTestNotebookPsp::CreateCtrler(wxWindow* pParent)
{
  // Counted before the check, so a request answered with null counts too.
  ++nCtrlersMade;
  if (!m_bWithCtrler)
    return nullptr;
  pCtrler = new CRecordingCtrler(pParent, VWX::CPerspectivePtr(this));
  return pCtrler;
}

void CTestNotebookPsp::CloseAfterTabs(wxCloseEvent& event)
{
  ++nClosedAfterTabs;
  VWX::CNotebookPsp::CloseAfterTabs(event);
}

CDetachedRepos::CDetachedRepos(unsigned int nReposID, const wchar_t* pszName)
  : m_tProxy(new VRM::CConnectionProxy(VRM::CServerInfo(), false)), m_tFactory(nullptr, nullptr)
{
  // The factory gets its view before the node is built on that factory.
  m_tFactory.SetRepos(NewView(m_tProxy.GetObject(), nReposID, pszName));
  m_pNode.reset(new VWX::CReposNode(&m_tFactory));
}

CDetachedRepos::~CDetachedRepos() {}

VWX::CReposNodePtr CDetachedRepos::Node() const
{
  return VWX::CReposNodePtr(m_pNode.get());
}

CServerRepos::CServerRepos(VRM::CServerInfo info, unsigned int nReposID, const wchar_t* pszName)
{
  info.SetConnectionAccess(0x100);
  info.Add();
  VWX::CServerNodeFactory& tServers = wxGetApp().GetServerNodeFactory();
  m_pServer = static_cast<VWX::CConnectionNode*>(tServers.GetConnectionNode(info));
  VWX::CConnectionNodeFactory* pFactory = m_pServer->GetConnectionFactory();
  m_tRepos = pFactory->GetReposNode(NewView(m_pServer->GetConnection(), nReposID, pszName));
}

VWX::CReposNodePtr CServerRepos::OtherRepos(unsigned int nReposID, const wchar_t* pszName) const
{
  // Uses the same factory and connection as the first repository, so both share one proxy and its
  // state.
  return m_pServer->GetConnectionFactory()->GetReposNode(NewView(m_pServer->GetConnection(), nReposID, pszName));
}

VRM::CConnectionProxy* CServerRepos::Proxy() const
{
  return m_pServer->GetConnection();
}

} // namespace TEST
} // namespace KOLVEX
