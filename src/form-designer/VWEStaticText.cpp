/*
 * Puts a label on the canvas that is its own wx window and shows its alignment and resize bits as
 * properties. Both directions run through CWindowCtrlBase, which reads the bits from the window's
 * style word and writes them back, so the tables here are plain data.
 */
#include "VWEStaticText.h"

#include "VWEDisplayPanel.h"
#include "VWEProperties.h"

namespace KOLVEX {
namespace VWE {

const CCtrlBase::TPropertyTable CStaticText::atStaticTextPropertyTable[] = {
  {wxST_NO_AUTORESIZE, L"Styles", L"No Auto Resize", L"Stops the control resizing to fix the label length", L"wxST_NO_AUTORESIZE"},
  {-1, L"end", L"end", L"", L""},
};

namespace {

// Left is 0, the lack of the other two alignment bits, so it has no bit of its own to test.
const CCtrlBase::TStyleChoice atChoices[] = {
  {L"Align Left", 0, L"wxALIGN_LEFT"},
  {L"Align Right", wxALIGN_RIGHT, L"wxALIGN_RIGHT"},
  {L"Align Centre", wxALIGN_CENTRE, L"wxALIGN_CENTRE"},
};

const CWindowCtrlBase::TOwnChoice CHOICE = {L"Styles", L"Alignment", L"The Alignment of the control", atChoices,
                                             sizeof atChoices / sizeof atChoices[0]};

} // namespace

// Defines the name counter and the OnLeftDown that the event table below refers to.
KOLVEX_VWE_WINDOW_CTRL_DEFINE(CStaticText)

wxBEGIN_EVENT_TABLE(CStaticText, wxStaticText)
  EVT_LEFT_DOWN(CStaticText::OnLeftDown)
wxEND_EVENT_TABLE()

CStaticText::CStaticText(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent, const VCM::CString& strLabel)
  : wxStaticText(pParent->GetWindow(), wxID_ANY, strLabel, wxDefaultPosition, wxDefaultSize, 0, wxStaticTextNameStr),
    CWindowCtrlBase(pDisplayPanel, pParent, ctrlStaticText, childrenNone)
{
}

VCM::CString CStaticText::GetTreeText()
{
  VCM::CString strText;
  strText.Printf(L"Static Text - '%s'", GetLabel());
  return strText;
}

void CStaticText::GetProperties(CProperties& properties)
{
  GetOwnProperties(properties, &CHOICE, atStaticTextPropertyTable, nullptr);
}

void CStaticText::UpdateFromProperties(CProperties& properties)
{
  UpdateOwnProperties(properties, &CHOICE, atStaticTextPropertyTable);
}

} // namespace VWE
} // namespace KOLVEX
