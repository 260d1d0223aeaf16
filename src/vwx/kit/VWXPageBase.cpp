/*
 * Creates a page's panel in code or from a resource and picks the control that first gets the
 * focus. The resource constructor only stores the name, so no window exists until
 * CreateFromResource runs. If loading fails, that method still leaves a plain panel and raises a
 * flag that the page's owner can ask for.
 */
#include "VWXPageBase.h"

#include "VCMResourcePath.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const long PAGE_STYLE = wxTAB_TRAVERSAL | wxBORDER_NONE;

} // namespace

CPageBase::CPageBase(const VCM::CString& strResourceName)
  : m_strResourceName(strResourceName), m_bResourceMissing(false)
{
}

CPageBase::CPageBase(wxWindow* pParent, const wxSize& tSize)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, PAGE_STYLE, wxPanelNameStr),
    m_bResourceMissing(false)
{
  SetSize(tSize);
}

CPageBase::~CPageBase()
{
  // A page built in code has no resource name and so nothing to unload.
  if (!m_strResourceName.empty())
    wxXmlResource::Get()->Unload(VCM::CResourcePath(m_strResourceName));
}

bool CPageBase::CreateFromResource(wxWindow* pParent)
{
  wxXmlResource* pResources = wxXmlResource::Get();
  if (pResources->Load(VCM::CResourcePath(m_strResourceName)) &&
      pResources->LoadPanel(this, pParent, m_strResourceName))
    return true;
  m_bResourceMissing = true;
  // LoadPanel may have failed after creating the window, so a new one is made only if none exists.
  if (GetHandle() == nullptr)
    Create(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, PAGE_STYLE, wxPanelNameStr);
  return false;
}

// A combo box is tested before the text control: where the toolkit makes it
// one, its editable entry must not be taken for a plain text field.
bool CPageBase::TakesFocus(wxWindow* pChild)
{
  if (!pChild->IsEnabled())
    return false;
  if (dynamic_cast<wxComboBox*>(pChild) != nullptr || dynamic_cast<wxCheckBox*>(pChild) != nullptr ||
      dynamic_cast<wxChoice*>(pChild) != nullptr)
    return true;
  if (wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(pChild))
    return pText->IsEditable();
  // A radio group is entered at its checked button; unchecked ones are passed over.
  if (wxRadioButton* pRadio = dynamic_cast<wxRadioButton*>(pChild))
    return pRadio->GetValue();
  return false;
}

void CPageBase::SelectFirstCtrl()
{
  for (wxWindow* pChild : GetChildren())
  {
    if (!TakesFocus(pChild))
      continue;
    if (wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(pChild))
      pText->SetSelection(-1, -1);
    pChild->SetFocus();
    return;
  }
}

} // namespace VWX
} // namespace KOLVEX
