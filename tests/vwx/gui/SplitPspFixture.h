#pragma once
// The split perspectives in tests: a host frame, a controller that records
// what it is asked, a notebook perspective on a panel of the host with that
// controller (or none), and repository nodes, either on a proxy that never
// connects or through a registered server's node and factories, the way
// the frame's context reaches them.

#include "PerspectiveFixture.h"
#include "VRMConnectionProxy.h"
#include "VRWObjectInvokeRef.h"
#include "VWXNotebookPsp.h"
#include "VWXPspCtrler.h"
#include "VWXReposNodeFactory.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {
class CConnectionNode;
class CReposNode;
} // namespace VWX

namespace TEST {

// A frame of its own, its one child filling it; destroyed with the object.
class CHostFrame
{
public:
  explicit CHostFrame(const wxSize& tSize = wxSize(1100, 700));
  ~CHostFrame();
  CHostFrame(const CHostFrame&) = delete;
  CHostFrame& operator=(const CHostFrame&) = delete;
  wxFrame* Get() const { return m_pFrame; }
  // Lays the child out to fill the frame.
  void Fill(wxWindow* pChild);

private:
  wxFrame* m_pFrame;
};

class CRecordingCtrler : public wxPanel, public VWX::CPspCtrler
{
public:
  CRecordingCtrler(wxWindow* pParent, VWX::CPerspectivePtr perspective);
  void Populate() override { aCalls.push_back("Populate"); }
  void OnInitialize() override { aCalls.push_back("OnInitialize"); }
  void SetDisplayNode(VWX::CNodePtr node) override;
  wxWindow* GetWxWnd() override { return this; }
  VWX::CTreeView* GetTreeView() override { return nullptr; }

  std::vector<std::string> aCalls;
};

class CTestNotebookPsp : public wxPanel, public VWX::CNotebookPsp
{
public:
  CTestNotebookPsp(wxWindow* pParent, VWX::CReposNodePtr repository = VWX::CReposNodePtr(), bool bWithCtrler = true,
                   unsigned int nFlags = FILTER_TOOLBAR, const wchar_t* pszName = L"Notebook test",
                   VWX::CMappingFolderNodePtr workspace = VWX::CMappingFolderNodePtr());

  wxWindow* GetWxWnd() override { return this; }
  VWX::CReposNodePtr GetReposNode() const override { return GetRepository(); }
  VWX::CPspCtrler* CreateCtrler(wxWindow* pParent) override;
  void CloseAfterTabs(wxCloseEvent& event) override;

  CRecordingCtrler* pCtrler = nullptr;
  int nCtrlersMade = 0;
  int nClosedAfterTabs = 0;

private:
  bool m_bWithCtrler;
};

typedef VRW::TObjectInvokeRef<VRM::CConnectionProxy> TProxyRef;

// The window and all below it.
int CountWindows(wxWindow* pWindow);
// The same size and the same colours, pixel by pixel.
bool SameBitmap(const wxBitmap& tFirst, const wxBitmap& tSecond);

// A repository node with its factory and view on a proxy that never
// connects; the factory has no server factory, so it has no connection.
class CDetachedRepos
{
public:
  explicit CDetachedRepos(unsigned int nReposID = 1, const wchar_t* pszName = L"demo");
  ~CDetachedRepos();
  VWX::CReposNodePtr Node() const;
  VWX::CReposNodeFactory& Factory() { return m_tFactory; }

private:
  TProxyRef m_tProxy;
  VWX::CReposNodeFactory m_tFactory;
  std::unique_ptr<VWX::CReposNode> m_pNode;
};

// A registered server's node (offline, its rights known, so no refresh
// connects) and the node of one of its repositories, made through the
// server's factory.
class CServerRepos
{
public:
  CServerRepos(VRM::CServerInfo info, unsigned int nReposID = 1, const wchar_t* pszName = L"demo");
  VWX::CConnectionNode* Server() const { return m_pServer; }
  VRM::CConnectionProxy* Proxy() const;
  VWX::CReposNodePtr Node() const { return m_tRepos; }
  // Another repository of the same server.
  VWX::CReposNodePtr OtherRepos(unsigned int nReposID, const wchar_t* pszName) const;

private:
  VWX::CConnectionNode* m_pServer;
  VWX::CReposNodePtr m_tRepos;
};

} // namespace TEST
} // namespace KOLVEX
