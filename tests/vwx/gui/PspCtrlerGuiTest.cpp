// The controller beside a notebook: populating it and showing a node reach
// its tree view, when it has one, as the tree's own population and
// selection.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "TestNode.h"
#include "VWXMainFrame.h"
#include "VWXPspCtrler.h"
#include "VWXTreeView.h"

#include <wx/panel.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::MainWindow;
using TEST::RunInFullClient;
using namespace VWX;

class CRecordingTree : public CTreeView
{
public:
  CRecordingTree(wxWindow* pParent, CPerspectivePtr perspective)
    : CTreeView(pParent, perspective, CNodePtr(), wxTR_DEFAULT_STYLE)
  {
  }
  void Populate() override { aCalls.push_back("Populate"); }
  void SelectNode(CNodePtr node) override
  {
    aCalls.push_back("SelectNode " + (node ? static_cast<TEST::CTestNode*>(static_cast<CNode*>(node))->Name() : ""));
  }
  std::vector<std::string> aCalls;
};

class CTestCtrler : public wxPanel, public CPspCtrler
{
public:
  CTestCtrler(wxWindow* pParent, CPerspectivePtr perspective, bool bWithTree)
    : wxPanel(pParent), CPspCtrler(perspective), m_pTree(bWithTree ? new CRecordingTree(this, perspective) : nullptr)
  {
  }
  wxWindow* GetWxWnd() override { return this; }
  CTreeView* GetTreeView() override { return m_pTree; }
  CRecordingTree* Tree() const { return m_pTree; }

private:
  CRecordingTree* m_pTree;
};

TEST(PspCtrlerGuiTest, PopulateAndTheDisplayNodeReachTheTreeView)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TEST::CBarePerspective tPerspective;
    TEST::CTestNode tNode(L"shown");
    wxPanel* pHost = new wxPanel(&MainWindow());
    CTestCtrler* pWithout = new CTestCtrler(pHost, CPerspectivePtr(&tPerspective), false);
    pWithout->Populate();
    pWithout->SetDisplayNode(CNodePtr(&tNode));
    pWithout->OnInitialize();
    EXPECT_EQ(pWithout->GetTreeView(), nullptr) << "ignored without a tree";

    CTestCtrler* pWith = new CTestCtrler(pHost, CPerspectivePtr(&tPerspective), true);
    EXPECT_EQ(pWith->GetPerspective(), CPerspectivePtr(&tPerspective));
    pWith->Populate();
    pWith->OnInitialize();
    pWith->SetDisplayNode(CNodePtr(&tNode));
    EXPECT_EQ(pWith->Tree()->aCalls, (std::vector<std::string>{"Populate", "SelectNode shown"}));
    pHost->Destroy();
  });
}

} // namespace
} // namespace KOLVEX
