// The canvas's construction, inserts, selection and layout.

#include "VWEDisplayPanel.h"

#include "VWEBoxSizer.h"
#include "VWEButton.h"
#include "VWECheckBox.h"
#include "VWEComboBox.h"
#include "VWEControlTree.h"
#include "VWEDatePickerCtrl.h"
#include "VWEFlexGridSizer.h"
#include "VWEForeignCtrl.h"
#include "VWEFrame.h"
#include "VWEHyperLink.h"
#include "VWEListCtrl.h"
#include "VWENotebook.h"
#include "VWEPanel.h"
#include "VWEProperties.h"
#include "VWERichTextCtrl.h"
#include "VWEStaticText.h"
#include "VWETextCtrl.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWE {

namespace {

const wchar_t* const NEW_LABEL = L"[Enter a label]";
// The root sits in the middle of the canvas at its fitted size.
const int CENTRED = wxALL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;

} // namespace

CDisplayPanel::CDisplayPanel(wxWindow* pParent, CFrame* pFrame)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, wxPanelNameStr),
    m_pFrame(pFrame), m_pRootCtrl(nullptr), m_pSelectedCtrl(nullptr), m_tHistory(pFrame), m_pClipboardCtrl(nullptr),
    m_pClipboardHolder(new wxWindow(this, wxID_ANY))
{
  m_pClipboardHolder->Hide();
  SetBackgroundColour(*wxWHITE);
  CreateControls();
}

// The controls go with the child windows; a cut sizer belongs to none.
CDisplayPanel::~CDisplayPanel()
{
  DestroyClipboardCtrl();
}

IFieldSource* CDisplayPanel::GetFieldSource() const
{
  return m_pFrame;
}

IControlTree* CDisplayPanel::GetTree() const
{
  return m_pFrame != nullptr ? m_pFrame->m_pDisplayTree : nullptr;
}

void CDisplayPanel::CreateControls()
{
  DestroyClipboardCtrl();
  if (m_pRootCtrl != nullptr)
    m_pRootCtrl->GetWindow()->Destroy();
  m_pSelectedCtrl = nullptr;
  CPanel* pRoot = new CPanel(this, nullptr);
  m_pRootCtrl = pRoot;
  wxBoxSizer* pAcross = new wxBoxSizer(wxHORIZONTAL);
  pAcross->Add(pRoot, 0, CENTRED, 0);
  wxBoxSizer* pDown = new wxBoxSizer(wxVERTICAL);
  pDown->Add(pAcross, 1, CENTRED, 0);
  SetSizer(pDown, true);
  m_pSelectedCtrl = m_pRootCtrl;
}

CCtrlBase* CDisplayPanel::CreateCtrl(CCtrlBase* pParent, CCtrlBase::TCtrlType eKind)
{
  switch (eKind)
  {
  case CCtrlBase::ctrlVerticalSizer:
  case CCtrlBase::ctrlHorizontalSizer:
    return new CBoxSizer(this, pParent, eKind == CCtrlBase::ctrlVerticalSizer);
  case CCtrlBase::ctrlFlexGridSizer:
    return new CFlexGridSizer(this, pParent);
  case CCtrlBase::ctrlStaticText:
    return new CStaticText(this, pParent, NEW_LABEL);
  case CCtrlBase::ctrlTextCtrl:
  case CCtrlBase::ctrlMultiLineTextCtrl:
    return new CTextCtrl(this, pParent, eKind == CCtrlBase::ctrlMultiLineTextCtrl);
  case CCtrlBase::ctrlPanel:
    return new CPanel(this, pParent);
  case CCtrlBase::ctrlNotebook:
    return new CNotebook(this, pParent);
  case CCtrlBase::ctrlCheckBox:
    return new CCheckBox(this, pParent, NEW_LABEL);
  case CCtrlBase::ctrlForeign:
    return new CForeignCtrl(this, pParent, VCM::CString());
  case CCtrlBase::ctrlForeignFiles:
    return new CForeignCtrl(this, pParent, L"ID_FOREIGN_FILES");
  case CCtrlBase::ctrlForeignHistory:
    return new CForeignCtrl(this, pParent, L"ID_FOREIGN_HISTORY");
  case CCtrlBase::ctrlComboBox:
    return new CComboBox(this, pParent);
  case CCtrlBase::ctrlListCtrl:
    return new CListCtrl(this, pParent);
  case CCtrlBase::ctrlDatePicker:
    return new CDatePickerCtrl(this, pParent);
  case CCtrlBase::ctrlButton:
    return new CButton(this, pParent);
  case CCtrlBase::ctrlRichTextCtrl:
    return new CRichTextCtrl(this, pParent);
  case CCtrlBase::ctrlHyperLink:
    return new CHyperLink(this, pParent);
  }
  return nullptr;
}

// The child list would ignore a stranger as after while the sizer, the
// notebook and the tree took the control all the same; and a control the
// parent cannot take would have no place among the wx objects.
bool CDisplayPanel::CanTake(CCtrlBase* pParent, CCtrlBase* pAfter, CCtrlBase::TCtrlType eKind) const
{
  if (pAfter != nullptr && (pAfter->GetParent() != pParent || pParent->GetChildPosition(pAfter) < 0))
    return false;
  return pParent->CanBeChild(eKind);
}

CCtrlBase* CDisplayPanel::InsertCtrl(CCtrlBase* pParent, CCtrlBase* pAfter, CCtrlBase::TCtrlType eKind, int nId)
{
  if (m_pRootCtrl == nullptr || eKind < CCtrlBase::ctrlVerticalSizer || eKind > CCtrlBase::ctrlHyperLink)
    return nullptr;
  if (pParent == nullptr)
    pParent = m_pRootCtrl;
  if (!CanTake(pParent, pAfter, eKind))
    return nullptr;
  if (pParent == m_pRootCtrl)
    m_pRootCtrl->GetWindow()->SetMinSize(wxDefaultSize);
  CCtrlBase* pCtrl = CreateCtrl(pParent, eKind);
  if (nId >= 0)
    pCtrl->SetCtrlId(nId);
  PlaceCtrl(pParent, pCtrl, pParent->AddChild(pCtrl, pAfter));
  if (m_tHistory.IsSuspended())
    return pCtrl;
  RemakeTreeNodes(pCtrl, pAfter, m_tHistory.IsReplaying());
  if (m_tHistory.IsRecording())
    m_tHistory.NewAction(CHistoryNode(pCtrl->GetCtrlId(), pParent->GetCtrlId(),
                                      pAfter != nullptr ? pAfter->GetCtrlId() : -1, CHistoryNode::actionInsert,
                                      pCtrl->GetCtrlType(), pCtrl->GetName()));
  return pCtrl;
}

CCtrlBase* CDisplayPanel::AppendCtrl(CCtrlBase* pParent, CCtrlBase::TCtrlType eKind)
{
  if (pParent == nullptr)
    return nullptr;
  int nPos = 0;
  return InsertCtrl(pParent, pParent->GetLastChild(nPos), eKind, -1);
}

void CDisplayPanel::RemakeTreeNodes(CCtrlBase* pCtrl, CCtrlBase* pAfter, bool bFirst)
{
  IControlTree* pTree = GetTree();
  if (pTree == nullptr || pCtrl == nullptr || pCtrl->GetParent() == nullptr)
    return;
  pTree->InsertCtrl(pCtrl->GetParent()->GetTreeItem(), pCtrl,
                    pAfter != nullptr ? pAfter->GetTreeItem() : wxTreeItemId(), bFirst);
}

namespace {

// The window whose painting frames the control: its window's parent.
wxWindow* FramingWindow(CCtrlBase* pCtrl)
{
  if (pCtrl == nullptr || pCtrl->IsSizer() || pCtrl->GetWindow() == nullptr)
    return nullptr;
  return pCtrl->GetWindow()->GetParent();
}

// A window laid out by its sizer whenever its size changes is laid out by
// the fit when that moves it to another size: a layout before would place
// its children in a size it is about to leave.
void LayoutAndFit(wxWindow& window)
{
  if (window.GetSizer() == nullptr || !window.GetAutoLayout())
  {
    window.Layout();
    window.Fit();
    return;
  }
  const wxSize tBefore = window.GetSize();
  window.Fit();
  if (window.GetSize() == tBefore)
    window.Layout();
}

} // namespace

// The panels have windows of their own, which repainting the canvas does
// not reach: the one losing the frame and the one gaining it repaint too.
void CDisplayPanel::SetSelection(CCtrlBase* pCtrl, bool bUpdateTree)
{
  wxWindow* pOldFrame = FramingWindow(m_pSelectedCtrl);
  m_pSelectedCtrl = pCtrl;
  IControlTree* pTree = GetTree();
  if (bUpdateTree && pTree != nullptr && pCtrl != nullptr)
    pTree->SetSelection(pCtrl);
  Refresh(true);
  wxWindow* pNewFrame = FramingWindow(pCtrl);
  for (wxWindow* pWindow : {pOldFrame, pNewFrame})
    if (pWindow != nullptr && pWindow != this)
      pWindow->Refresh(true);
}

void CDisplayPanel::RefitPanel(CCtrlBase* pCtrl)
{
  if (pCtrl == nullptr)
    pCtrl = m_pRootCtrl;
  if (pCtrl == nullptr)
    return;
  RefitChildren(pCtrl);
  LayoutAndFit(*pCtrl->GetWindow());
  if (pCtrl == m_pRootCtrl)
    Layout();
}

// Below the control asked for, two kinds are left to a layout that follows
// anyway: a sizer, whose window is the host that is laid out and fitted in
// its own turn, once all it holds is done; and a control without children
// that is an item of a sizer, which is laid out but not fitted, since its
// host's layout sizes it from the item's minimum whatever size it had.
void CDisplayPanel::RefitChildren(CCtrlBase* pCtrl)
{
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
  {
    RefitChildren(pChild);
    if (pChild->IsSizer())
      continue;
    wxWindow* pWindow = pChild->GetWindow();
    if (pChild->GetChildCount() > 0 || !pChild->IsSizerItem())
      LayoutAndFit(*pWindow);
    else
      pWindow->Layout();
  }
}

VCM::CString CDisplayPanel::GetBackgroundColourProp(CProperties& properties)
{
  CPropertyNode* pNode = nullptr;
  if (!properties.GetPropertyByName(L"Background Transparent", pNode, false) || pNode->m_bValue)
    return VCM::CString();
  if (!properties.GetPropertyByName(L"Background Colour", pNode, false))
    return VCM::CString();
  return pNode->m_strValue;
}

wxSize CDisplayPanel::GetSizeProp(CProperties& properties)
{
  wxSize tSize(-1, -1);
  CPropertyNode* pNode = nullptr;
  if (properties.GetPropertyByName(L"Width", pNode, false))
    tSize.x = pNode->m_nValue;
  if (properties.GetPropertyByName(L"Height", pNode, false))
    tSize.y = pNode->m_nValue;
  return tSize;
}

void CDisplayPanel::ResetHistory(VCM::CString strXrc)
{
  m_strSavedXRC = strXrc;
  m_tHistory.Reset(false);
}

} // namespace VWE
} // namespace KOLVEX
