/*
 * Gives a test control over what sits under a tree view: a perspective that turns each open
 * request into text, a node that answers or throws as its public fields say, and a fixture that
 * builds the view on the main frame's host panel. Node creates nodes that the fixture owns, and
 * Plan only links them as children. The throw fields are read at each call, so a test can switch a
 * failure on or off while the view is alive.
 */
#include "TreeViewFixture.h"

#include "GuiHarness.h"
#include "VWXFrame.h"

namespace KOLVEX {
namespace TEST {

COpenRecordingPerspective::COpenRecordingPerspective() {}

COpenRecordingPerspective::~COpenRecordingPerspective() = default;

void COpenRecordingPerspective::OpenWindow(VWX::CNodePtr node, VWX::TWndLaunchMode nMode, unsigned int /*nFlags*/)
{
  // The mode is written as a number: node C opened with mode 4 gives "C 4".
  aOpened.push_back(node->GetName().utf8_string() + " " + std::to_string(nMode));
}

bool CTreeTestNode::OnTreeCmd(unsigned int nCommand, VWX::CPerspectivePtr /*perspective*/)
{
  // Throws before recording, so aCommands holds only commands that were answered.
  if (!strThrow.empty())
    throw ETestRefreshFailed(VCM::CString(strThrow.c_str()));
  aCommands.push_back(nCommand);
  return true;
}

bool CTreeTestNode::OnTreeUpdateUI(unsigned int /*nCommand*/)
{
  if (!strThrow.empty())
    throw ETestRefreshFailed(VCM::CString(strThrow.c_str()));
  return true;
}

int CTreeTestNode::Sort(VWX::CNodePtr a, VWX::CNodePtr b, char /*nColumn*/)
{
  return a->GetName().compare(b->GetName());
}

VCM::CString CTreeTestNode::GetTreeTxt() const
{
  if (!strThrowOnText.empty())
    throw ETestRefreshFailed(VCM::CString(strThrowOnText.c_str()));
  return GetName();
}

bool CTreeTestNode::CanDrop(const VCM::CArray<VWX::CNodePtr>& /*aNodes*/) const
{
  return bAcceptsDrop;
}

bool CTreeTestNode::DoDrop(const VCM::CArray<VWX::CNodePtr>& /*aNodes*/)
{
  ++nDrops;
  return bDropWorks;
}

void CTreeTestNode::Refresh(int nDepth, bool bForce, bool bDeferred)
{
  if (!strThrowOnLoad.empty())
    throw ETestRefreshFailed(VCM::CString(strThrowOnLoad.c_str()));
  CTestNode::Refresh(nDepth, bForce, bDeferred);
}

CTreeFixture::CTreeFixture(bool bHideRoot, VWX::CPerspectivePtr perspective) : root(Node(L"Root"))
{
  const long nStyle = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | (bHideRoot ? wxTR_HIDE_ROOT : 0);
  m_pView = new VWX::CTreeView(MainFrame().GetHostPanel(), perspective, VWX::CNodePtr(&root), nStyle);
  m_pView->SetSize(0, 0, 400, 600);
}

CTreeFixture::~CTreeFixture()
{
  // The destructor body runs before the members go, so the view is deleted while its nodes still
  // exist.
  delete m_pView;
}

CTreeTestNode& CTreeFixture::Node(const wchar_t* pszName, unsigned int nStyle)
{
  // Each node is a separate heap object, so references handed out earlier stay valid when the
  // vector grows.
  m_aNodes.push_back(std::make_unique<CTreeTestNode>(pszName, nStyle));
  return *m_aNodes.back();
}

void CTreeFixture::Plan(CTreeTestNode& parent, const std::vector<CTreeTestNode*>& aChildren)
{
  parent.Populate(std::vector<VWX::CNode*>(aChildren.begin(), aChildren.end()));
}

std::vector<std::string> CTreeFixture::ChildTexts(wxTreeItemId item)
{
  std::vector<std::string> aTexts;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_pView->GetFirstChild(item, cookie); child.IsOk();
       child = m_pView->GetNextChild(item, cookie))
  {
    const std::string strText = m_pView->GetItemText(child).utf8_string();
    // Missing item data is what marks a dummy here, not its text.
    aTexts.push_back(m_pView->GetItemData(child) == nullptr ? "-" : strText);
  }
  return aTexts;
}

} // namespace TEST
} // namespace KOLVEX
