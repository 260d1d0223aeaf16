/*
 * Connects the form designer to the running client. Images, toolbar state and the menu pop-up come
 * from the main window, which is looked up anew on each call, and messages go through the
 * application object. Each of these lookups may give null, so the methods have a fallback: a null
 * list, an empty bitmap, small toolbars or a plain message box.
 */
#include "VWEClientServices.h"

#include "VWEDisplayTree.h"
#include "VWEFrame.h"
#include "VWEPropertiesDlg.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXDialog.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXNodePtr.h"
#include "VWXSafeFormLoader.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWE {

CClientServices& CClientServices::Get()
{
  // Made on the first call and kept until the process ends, so a presenter set once stays in force
  // for later designers.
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
  // A presenter replaces the main window's pop-up entirely. With neither, the menu is built and
  // dropped unseen.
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
  // Any way of closing the dialog other than OK counts as no change.
  return tDialog.ShowModal() == wxID_OK;
}

wxBitmap CClientServices::GetToolBitmap(int nImage, bool bBig)
{
  VWX::CFrame* pMain = VWX::CFrame::GetMainFrame();
  if (pMain == nullptr)
    return wxBitmap();
  // The cast checks no range, so the caller must pass a number that ETBImageId defines.
  const VWX::ETBImageId nId = static_cast<VWX::ETBImageId>(nImage);
  return bBig ? pMain->GetBigToolbarBitmap(nId) : pMain->GetToolbarBitmap(nId);
}

bool CClientServices::HasLargeToolbars()
{
  VWX::CFrame* pMain = VWX::CFrame::GetMainFrame();
  return pMain != nullptr && pMain->GetToolbarStatus() == 1;
}

int CClientServices::ShowMessage(wxWindow* pParent, const VCM::CString& strMessage, const VCM::CString& strCaption,
                                 const VCM::CString& strName, long nStyle)
{
  // The two calls order their arguments differently, and the plain message box has no use for
  // strName.
  if (VWX::CApplication* pApp = VWX::CApplication::GetInstance())
    return pApp->DisplayMessage(strMessage, nStyle, pParent, strCaption, strName);
  return wxMessageBox(strMessage, strCaption, nStyle, pParent);
}

void CClientServices::TestForm(CFrame& frame, const VCM::CString& strXrc, const VCM::CString& strPanelName)
{
  VWX::CDialog tDialog(&frame, wxID_ANY, VCM::CString(L"Test"), wxDefaultPosition, wxDefaultSize, 0x20001840,
                       VCM::CString(L"dialogBox"));
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  // Made without a parent or native window; the loader receives the dialog to create it under.
  wxPanel* pPanel = new wxPanel();
  VCM::CString strReason;
  if (VWX::CSafeFormLoader::LoadPanel(pPanel, &tDialog, strXrc, strPanelName, strReason))
    // The toolkit ignores alignment beside wxEXPAND in a box sizer.
    pSizer->Add(pPanel, 1, wxEXPAND | wxALL, 5);
  else
  {
    // The panel never reached the sizer, so it is freed here, and the reason text takes its place.
    delete pPanel;
    pSizer->Add(new wxStaticText(&tDialog, wxID_ANY, strReason, wxDefaultPosition, wxDefaultSize, 0, L"TestError"), 0,
                wxALL, 5);
  }
  tDialog.SetSizer(pSizer);
  tDialog.Layout();
  // Fitting comes last because it sizes the dialog to the content already in the sizer.
  pSizer->Fit(&tDialog);
  tDialog.ShowModal();
}

} // namespace VWE
} // namespace KOLVEX
