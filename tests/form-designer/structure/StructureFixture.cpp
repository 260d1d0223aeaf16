/*
 * Drives a form designer by sending menu and update-UI events to its control tree, then compares
 * the tree's items with the model behind them. MakeDesigner has to run first, since the helpers
 * that reach the tree, canvas or history go through m_pDesigner. The property helpers work on a
 * control directly: they fill a property set from it and look a node up by name.
 */
#include "StructureFixture.h"

#include "VWECtrlBase.h"
#include "VWEProperties.h"
#include "VWEPropertyNode.h"
#include "VWXCommonMenu.h"
#include "VWEClientServices.h"
#include "VWEDisplayTree.h"

#include <wx/app.h>
#include <wx/menu.h>

#include <gtest/gtest.h>

#include <sstream>

namespace KOLVEX {
namespace TEST {

void CStructureFixture::SetUp()
{
  CKitFixture::SetUp();
}

void CStructureFixture::TearDown()
{
  // The client services are one shared object, so a presenter left by a test would carry over into
  // the next; an empty one replaces it while the designer still exists.
  VWE::CClientServices::Get().SetMenuPresenter(VWE::CClientServices::TShowMenu());
  m_pDesigner.reset();
  CKitFixture::TearDown();
}

void CStructureFixture::MakeDesigner(bool bShown)
{
  m_pDesigner = std::make_unique<CCanvasFixture>(bShown, true);
  m_pDesigner->m_pDesigner->SetClient(&VWE::CClientServices::Get());
}

// A failed ASSERT_ returns from this helper only, so the calling test goes on unless it checks for
// the failure.
void CStructureFixture::Select(VWE::CCtrlBase* pCtrl)
{
  ASSERT_NE(pCtrl, nullptr);
  ASSERT_TRUE(pCtrl->GetTreeItem().IsOk());
  Tree().SelectItem(pCtrl->GetTreeItem());
  ASSERT_EQ(Canvas().GetSelectedCtrl(), pCtrl);
}

void CStructureFixture::Command(int nId)
{
  wxCommandEvent tEvent(wxEVT_MENU, nId);
  tEvent.SetEventObject(&Tree());
  Tree().ProcessWindowEvent(tEvent);
}

bool CStructureFixture::Enabled(int nId)
{
  wxUpdateUIEvent tEvent(nId);
  tEvent.SetEventObject(&Tree());
  Tree().ProcessWindowEvent(tEvent);
  // When no handler calls Enable, GetSetEnabled stays false and GetEnabled holds no answer, so the
  // command counts as enabled.
  return !tEvent.GetSetEnabled() || tEvent.GetEnabled();
}

std::unique_ptr<wxMenu> CStructureFixture::BuildMenu()
{
  auto pMenu = std::make_unique<VWX::CCommonMenu>(&Tree(), false, false, false);
  VWE::CClientServices::BuildContextMenu(Tree(), *pMenu);
  return pMenu;
}

std::string CStructureFixture::Label(wxMenu& tMenu, int nId)
{
  wxMenuItem* pItem = tMenu.FindItem(nId);
  return pItem != nullptr ? std::string(pItem->GetItemLabel().utf8_str()) : std::string();
}

namespace {

int CountIn(wxMenu& tMenu, int nId)
{
  int nCount = 0;
  for (wxMenuItem* pItem : tMenu.GetMenuItems())
  {
    if (pItem->GetId() == nId)
      ++nCount;
    if (pItem->GetSubMenu() != nullptr)
      nCount += CountIn(*pItem->GetSubMenu(), nId);
  }
  return nCount;
}

// The node belongs to the caller's property set, so that set has to live as long as the node is
// used.
VWE::CPropertyNode* Node(VWE::CCtrlBase* pCtrl, const wchar_t* pszName, VWE::CProperties& properties)
{
  pCtrl->GetProperties(properties);
  VWE::CPropertyNode* pNode = nullptr;
  properties.GetPropertyByName(pszName, pNode, false);
  return pNode;
}

void CheckItem(std::ostringstream& out, wxTreeCtrl& tree, const wxTreeItemId& tItem, VWE::CCtrlBase* pCtrl)
{
  auto* pData = static_cast<VWE::CDisplayTreeData*>(tree.GetItemData(tItem));
  const std::string strName(pCtrl->GetTreeText().utf8_str());
  if (pData == nullptr || pData->m_pCtrl != pCtrl)
    out << strName << ": the item shows another control\n";
  if (pCtrl->GetTreeItem() != tItem)
    out << strName << ": its item is not the one it keeps\n";
  if (tree.GetItemImage(tItem) != static_cast<int>(pCtrl->GetTreeImage()))
    out << strName << ": image " << tree.GetItemImage(tItem) << "\n";
  // Only direct children are counted. With 3 items for 2 children the pairs below would no longer
  // match by position, so the mismatch is reported once and the subtree is left.
  if (static_cast<int>(tree.GetChildrenCount(tItem, false)) != pCtrl->GetChildCount())
  {
    out << strName << ": " << tree.GetChildrenCount(tItem, false) << " items for " << pCtrl->GetChildCount()
        << " children\n";
    return;
  }
  wxTreeItemIdValue tCookie;
  int nPos = 0;
  VWE::CCtrlBase* pChild = pCtrl->GetFirstChild(nPos);
  for (wxTreeItemId tChild = tree.GetFirstChild(tItem, tCookie); tChild.IsOk() && pChild != nullptr;
       tChild = tree.GetNextChild(tItem, tCookie), pChild = pCtrl->GetNextChild(nPos))
    CheckItem(out, tree, tChild, pChild);
}

} // namespace

std::string CStructureFixture::CheckTreeItems()
{
  std::ostringstream out;
  // Two invalid ids compare equal, so an empty tree beside a root control without an item would
  // pass the first test; IsOk catches that.
  if (Tree().GetRootItem() != Root()->GetTreeItem() || !Tree().GetRootItem().IsOk())
    out << "the root item is not the root control's\n";
  else
    CheckItem(out, Tree(), Tree().GetRootItem(), Root());
  return out.str();
}

int CStructureFixture::CountItems(wxMenu& tMenu, int nId)
{
  return CountIn(tMenu, nId);
}

std::string CStructureFixture::Snapshot()
{
  return DumpModel(Root()) + "--\n" + DumpTree(Tree()) + "--\n" + DumpHistory(History()) + CheckInStep(Canvas());
}

void SetLabel(VWE::CCtrlBase* pCtrl, const wchar_t* pszLabel)
{
  VWE::CProperties properties;
  VWE::CPropertyNode* pNode = Node(pCtrl, L"Label", properties);
  ASSERT_NE(pNode, nullptr);
  pNode->m_strValue = pszLabel;
  pCtrl->UpdateFromProperties(properties);
}

std::string PropertyText(VWE::CCtrlBase* pCtrl, const wchar_t* pszName)
{
  VWE::CProperties properties;
  VWE::CPropertyNode* pNode = Node(pCtrl, pszName, properties);
  return pNode != nullptr ? std::string(pNode->m_strValue.utf8_str()) : std::string("<none>");
}

int PropertyNumber(VWE::CCtrlBase* pCtrl, const wchar_t* pszName)
{
  VWE::CProperties properties;
  VWE::CPropertyNode* pNode = Node(pCtrl, pszName, properties);
  // The number stands for a missing property, and a property that really holds -12345 cannot be
  // told from it.
  return pNode != nullptr ? pNode->m_nValue : -12345;
}

} // namespace TEST
} // namespace KOLVEX
