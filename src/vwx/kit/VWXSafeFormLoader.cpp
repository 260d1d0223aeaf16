#include "VWXSafeFormLoader.h"

#include "VWXFormTextCheck.h"

#include <wx/panel.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xh_bttn.h>
#include <wx/xrc/xh_chckb.h>
#include <wx/xrc/xh_combo.h>
#include <wx/xrc/xh_datectrl.h>
#include <wx/xrc/xh_hyperlink.h>
#include <wx/xrc/xh_listc.h>
#include <wx/xrc/xh_notbk.h>
#include <wx/xrc/xh_panel.h>
#include <wx/xrc/xh_richtext.h>
#include <wx/xrc/xh_sizer.h>
#include <wx/xrc/xh_sttxt.h>
#include <wx/xrc/xh_text.h>
#include <wx/xrc/xh_unkwn.h>
#include <wx/xrc/xmlres.h>

#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t DOCUMENT_NAME[] = L"issue-form";

// A loader of the form's own: no subclasses, no reloading, no locale's
// translations, the handlers of the allowed classes alone. Its complaints
// are kept, the first one being the reason.
class CFormResource : public wxXmlResource
{
public:
  CFormResource() : wxXmlResource(wxXRC_NO_SUBCLASSING | wxXRC_NO_RELOADING)
  {
    AddHandler(new wxPanelXmlHandler);
    AddHandler(new wxNotebookXmlHandler);
    AddHandler(new wxSizerXmlHandler);
    AddHandler(new wxStaticTextXmlHandler);
    AddHandler(new wxTextCtrlXmlHandler);
    AddHandler(new wxRichTextCtrlXmlHandler);
    AddHandler(new wxCheckBoxXmlHandler);
    AddHandler(new wxComboBoxXmlHandler);
    AddHandler(new wxListCtrlXmlHandler);
    AddHandler(new wxDateCtrlXmlHandler);
    AddHandler(new wxButtonXmlHandler);
    AddHandler(new wxHyperlinkCtrlXmlHandler);
    AddHandler(new wxUnknownWidgetXmlHandler);
  }
  ~CFormResource() override { Unload(DOCUMENT_NAME); }

  const wxString& GetComplaint() const { return m_strComplaint; }

protected:
  void DoReportError(const wxString&, const wxXmlNode*, const wxString& strMessage) override
  {
    if (m_strComplaint.empty())
      m_strComplaint = strMessage;
  }

private:
  wxString m_strComplaint;
};

} // namespace

bool CSafeFormLoader::LoadPanel(wxPanel* pPanel, wxWindow* pParent, const VCM::CString& strText,
                                const wxString& strName, VCM::CString& strReason)
{
  std::unique_ptr<wxXmlDocument> doc = CFormTextCheck::Check(strText, strReason);
  if (!doc)
    return false;
  CFormResource resources;
  if (!resources.LoadDocument(doc.release(), DOCUMENT_NAME))
  {
    strReason = L"the form does not load";
    return false;
  }
  if (resources.LoadPanel(pPanel, pParent, strName))
    return true;
  strReason = resources.GetComplaint().empty() ? VCM::CString(wxString::Format(L"the form holds no panel '%s'", strName))
                                               : VCM::CString(resources.GetComplaint());
  // What the loader made before it failed goes: the caller gets an empty
  // panel (a window already, or not yet).
  if (pPanel->GetHandle() != nullptr)
    pPanel->DestroyChildren();
  return false;
}

} // namespace VWX
} // namespace KOLVEX
