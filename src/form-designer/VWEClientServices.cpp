#include "VWEClientServices.h"

#include "VWEDisplayTree.h"
#include "VWEPropertiesDlg.h"
#include "VWXCommonMenu.h"
#include "VWXFrame.h"
#include "VWXNodePtr.h"

namespace KOLVEX {
namespace VWE {

CClientServices& CClientServices::Get()
{
  static CClientServices s_tServices;
  return s_tServices;
}

wxImageList* CClientServices::GetNodeImages()
{
  VWX::CFrame* pMain = VWX::CFrame::GetMainFrame();
  return pMain != nullptr ? pMain->GetImageList() : nullptr;
}

void CClientServices::ShowContextMenu(CDisplayTree& tree)
{
  VWX::CCommonMenu tMenu(&tree, false, false, false);
  BuildContextMenu(tree, tMenu);
  if (m_fnShowMenu)
    m_fnShowMenu(tMenu);
  else if (VWX::CFrame* pMain = VWX::CFrame::GetMainFrame())
    pMain->PopupMenu(tMenu);
}

// No node and no tree view: the finishing step removes no entry.
void CClientServices::BuildContextMenu(CDisplayTree& tree, VWX::CCommonMenu& tMenu)
{
  tMenu.Append(wxID_ANY, L"Add", tree.BuildAddMenu(), VCM::CString());
  tMenu.AppendSeparator();
  tMenu.Append(CDisplayTree::ID_CUT, L"Cut", VCM::CString());
  tMenu.Append(CDisplayTree::ID_PASTE_CHILD, L"Paste as child", VCM::CString());
  tMenu.Append(CDisplayTree::ID_PASTE_PREVIOUS, L"Paste previous", VCM::CString());
  tMenu.Append(CDisplayTree::ID_PASTE_NEXT, L"Paste next", VCM::CString());
  tMenu.Finalise(VWX::CNodePtr(), VWX::CNodePtr(), nullptr);
}

bool CClientServices::EditProperties(CFrame& frame, CCtrlBase& ctrl)
{
  CPropertiesDlg tDialog(&frame, &ctrl);
  return tDialog.ShowModal() == wxID_OK;
}

} // namespace VWE
} // namespace KOLVEX
