#pragma once
// A perspective on a panel of a frame of its own, in the full client, and
// test nodes that show themselves in it through windows that record what
// they are asked, or give no window while told so.

#include "TestNode.h"
#include "VWXPerspective.h"

#include <wx/panel.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class wxFrame;

namespace KOLVEX {
namespace TEST {

class CRecordingWnd : public wxPanel, public VWX::IWndDetail
{
public:
  CRecordingWnd(wxWindow* pParent, VWX::CPerspectivePtr perspective, TWndType nType = WND_TYPE_HOME_PAGE);

  void OnNavigateAway(bool bClosing) override { aNavigatedAway.push_back(bClosing); }
  void Populate() override { ++nPopulated; }
  wxWindow* GetWxWnd() override { return this; }

  int nPopulated = 0;
  std::vector<bool> aNavigatedAway;
};

// Each display makes a new recording window, unless the node gives none.
class CShowNode : public CTestNode
{
public:
  explicit CShowNode(const wchar_t* pszName, VWX::CNodeFactory* pFactory = nullptr)
    : CTestNode(pszName, 0, DEFAULT_TYPE, pFactory)
  {
  }
  VWX::IWndDetail* GetDisplayWnd(VWX::CPerspectivePtr perspective, VWX::IWndDetail* pPrevious,
                                 unsigned int nFlags) override;
  // The name until a title is set.
  VCM::CString GetTitle() const override { return strTitle.IsEmpty() ? CTestNode::GetTitle() : strTitle; }

  bool bGivesWindow = true;
  VCM::CString strTitle;
  int nAsked = 0;
};

class CPanelPerspective : public VWX::CPerspective
{
public:
  // Made in a frame of its own, shown and populated (its container panel
  // made), its first init event delivered.
  CPanelPerspective();
  ~CPanelPerspective() override;

  wxWindow* GetWxWnd() override { return m_pPanel; }
  VWX::CReposNodePtr GetReposNode() const override { return VWX::CReposNodePtr(); }
  void OnInitialize() override { ++nInitialised; }
  void OnSize() override { ++nSized; }

  wxFrame* GetHost() const { return m_pHost; }
  // The name of the node the display window shows; empty without one.
  std::string ShownName();

  int nInitialised = 0;
  int nSized = 0;

private:
  wxFrame* m_pHost;
  wxPanel* m_pPanel;
};

// Nodes by name, owned by the test; those given a factory are handed to it
// when deleted.
class CShowNodes
{
public:
  explicit CShowNodes(const std::string& strNames, VWX::CNodeFactory* pFactory = nullptr);
  CShowNode* operator[](const std::string& strName) { return m_mapNodes.at(strName); }
  // The names of the history, blank-separated.
  static std::string Names(const VCM::CArray<VWX::CNodePtr>& aNodes);
  // Forgets a node its factory deleted.
  void Forget(const std::string& strName) { m_mapNodes.erase(strName); }
  ~CShowNodes();

private:
  std::map<std::string, CShowNode*> m_mapNodes;
};

} // namespace TEST
} // namespace KOLVEX
