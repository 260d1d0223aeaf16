// The form on the canvas as XRC text: each control with its values taken
// from its property set, inside its sizer-item or notebook-page wrapper.

#include "VWEDisplayPanel.h"

#include "VSRXRCFileWriter.h"
#include "VWEFlexGridSizer.h"
#include "VWEControlTree.h"
#include "VWEFrame.h"
#include "VWEProperties.h"
#include "VWESizerCtrlBase.h"
#include "VWEXRCReader.h"

#include <wx/window.h>

#include <algorithm>

namespace KOLVEX {
namespace VWE {

namespace {

VCM::CString Text(CProperties& properties, const wchar_t* pszName)
{
  CPropertyNode* pNode = nullptr;
  return properties.GetPropertyByName(pszName, pNode, false) ? pNode->m_strValue : VCM::CString();
}

// A negative number would be written as a huge unsigned one.
unsigned int Number(CProperties& properties, const wchar_t* pszName)
{
  CPropertyNode* pNode = nullptr;
  if (!properties.GetPropertyByName(pszName, pNode, false))
    return 0;
  return static_cast<unsigned int>(std::max(0, static_cast<int>(pNode->m_nValue)));
}

// Writing a form of a few thousand controls waits mostly on memory: each
// control's object, its name and its window lie apart, and the writer
// meets them thousands of instructions apart, so each is a wait of its
// own. The next sibling's are asked for while the current one is written,
// and arrive during that work instead of after it.
const size_t CACHE_LINE = 64;

void PrefetchBytes(const void* pAt, size_t nBytes)
{
  const char* pByte = static_cast<const char*>(pAt);
  for (size_t nOffset = 0; nOffset < nBytes; nOffset += CACHE_LINE)
    __builtin_prefetch(pByte + nOffset);
}

// Finding the window reads the control's own object, which was asked for
// one sibling earlier.
void PrefetchControl(CCtrlBase& ctrl)
{
  __builtin_prefetch(ctrl.GetOwnName().wx_str());
  if (wxWindow* pWindow = ctrl.GetWindow())
    PrefetchBytes(pWindow, sizeof(wxWindow));
}

void PrefetchNextSiblings(const CCtrlBase& parent, int nPos)
{
  if (CCtrlBase* pAfterNext = parent.GetChildAt(nPos + 2))
    PrefetchBytes(pAfterNext, sizeof(CCtrlBase));
  if (CCtrlBase* pNext = parent.GetChildAt(nPos + 1))
    PrefetchControl(*pNext);
}

} // namespace

// The text is written into room for a little more than the last one
// took: a form's text changes little between writes, and one of a few
// thousand controls would otherwise be copied into a buffer twice its
// size a dozen times on the way.
VCM::CString CDisplayPanel::GenerateXRC()
{
  VSR::CXRCFileWriter writer;
  writer.CreateXRCBuffer();
  writer.ReserveBuffer(m_nLastXrcBytes + m_nLastXrcBytes / 8);
  if (m_pRootCtrl != nullptr)
    GenerateControl(writer, m_pRootCtrl);
  writer.EndElement();
  m_nLastXrcBytes = writer.GetBufferLength();
  VCM::CString strText;
  writer.GetBufferContent(strText);
  writer.EndFile();
  return strText;
}

void CDisplayPanel::GenerateControl(VSR::CXRCFileWriter& writer, CCtrlBase* pCtrl)
{
  CProperties properties(CProperties::keepWritten);
  pCtrl->GetProperties(properties);
  int nOpen = 0;
  if (pCtrl->IsSizerItem())
  {
    writer.StartSizerItemElement(properties.GetSizerItemFlags(), Number(properties, L"Border Width"),
                                 Number(properties, L"Stretch Factor"));
    ++nOpen;
  }
  const VCM::CString strName = pCtrl->GetName();
  const VCM::CString strColour = GetBackgroundColourProp(properties);
  const wxSize tSize = GetSizeProp(properties);
  const VCM::CString strStyle = properties.GetStyleFlags();
  const VCM::CString strLabel = Text(properties, L"Label");
  const VCM::CString strToolTip = Text(properties, L"ToolTip");
  switch (pCtrl->GetCtrlType())
  {
  case CCtrlBase::ctrlVerticalSizer:
  case CCtrlBase::ctrlHorizontalSizer:
    writer.StartBoxSizerElement(pCtrl->GetCtrlType() == CCtrlBase::ctrlVerticalSizer);
    ++nOpen;
    break;
  case CCtrlBase::ctrlFlexGridSizer:
  {
    CFlexGridSizer* pGrid = static_cast<CFlexGridSizer*>(pCtrl);
    writer.StartFlexGridElement(Number(properties, L"Columns"), pGrid->GetGrowableColsArray(),
                                pGrid->GetGrowableRowsArray());
    ++nOpen;
    break;
  }
  case CCtrlBase::ctrlStaticText:
    writer.WriteStaticTextElement(strName, strLabel, strToolTip, strColour);
    break;
  case CCtrlBase::ctrlTextCtrl:
    writer.WriteTextCtrlElement(strName, strStyle, strLabel, strToolTip, strColour, tSize);
    break;
  case CCtrlBase::ctrlPanel:
  {
    CPropertyNode* pTab = nullptr;
    if (properties.GetPropertyByName(L"Tab Label", pTab, false))
    {
      writer.StartNotebookPageElement(pTab->m_strValue);
      ++nOpen;
    }
    writer.StartPanelElement(strName, strStyle, strToolTip, strColour);
    ++nOpen;
    break;
  }
  case CCtrlBase::ctrlNotebook:
    writer.StartNotebookElement(strName, strStyle, strToolTip, strColour);
    ++nOpen;
    break;
  case CCtrlBase::ctrlCheckBox:
    writer.WriteCheckboxElement(strName, strLabel, false, strToolTip, strColour, tSize);
    break;
  case CCtrlBase::ctrlForeign:
    writer.WriteUnknownControl(strName, strToolTip, strColour, tSize);
    break;
  case CCtrlBase::ctrlComboBox:
    writer.WriteComboElement(strName, strStyle, strToolTip, strColour, tSize);
    break;
  case CCtrlBase::ctrlListCtrl:
    writer.WriteListCtrlElement(strName, strStyle, strToolTip, strColour, tSize);
    break;
  case CCtrlBase::ctrlDatePicker:
    writer.WriteDatePickerCtrlElement(strName, strStyle, strToolTip, strColour, tSize);
    break;
  case CCtrlBase::ctrlButton:
    writer.WriteButtonElement(strName, strLabel, strStyle, strToolTip, strColour, tSize);
    break;
  case CCtrlBase::ctrlRichTextCtrl:
    writer.WriteRichTextCtrlElement(strName, strStyle, strLabel, strToolTip, strColour, tSize);
    break;
  case CCtrlBase::ctrlHyperLink:
    writer.WriteHyperLinkElement(strName, strLabel, strStyle, strToolTip, strColour, tSize);
    break;
  default:
    break;
  }
  int nPos = 0;
  const CSizerCtrlBase::COrderedWalk walk(pCtrl);
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
  {
    PrefetchNextSiblings(*pCtrl, nPos);
    GenerateControl(writer, pChild);
  }
  for (; nOpen > 0; --nOpen)
    writer.EndElement();
}

// Parsed before anything goes: a text from the server or the XRC tab that
// does not parse leaves the form, its history and its saved text alone.
bool CDisplayPanel::LoadFromXrc(const VCM::CString& strXrc, bool bKeep)
{
  CXRCReader reader(this);
  if (!strXrc.empty() && !reader.Parse(strXrc))
  {
    m_strLastXrcError = reader.GetError();
    return false;
  }
  m_strLastXrcError.clear();
  const bool bWasModified = m_tHistory.m_bModified;
  int nPos = 0;
  CCtrlBase* pTop = m_pRootCtrl != nullptr ? m_pRootCtrl->GetFirstChild(nPos) : nullptr;
  if (pTop != nullptr)
  {
    SetSelection(pTop, true);
    DeleteSelectedCtrl();
  }
  m_tHistory.Reset(bKeep && (bWasModified || strXrc != m_strSavedXRC));
  if (!strXrc.empty())
    reader.Read();
  m_tHistory.m_nActiveState = CHistory::stateRecording;
  if (IControlTree* pTree = GetTree())
    pTree->Populate();
  m_strSavedXRC = strXrc;
  return true;
}

} // namespace VWE
} // namespace KOLVEX
