#pragma once
// The editable formatted-text field. Its content travels as one string
// holding the toolkit's rich-text XML document, always as UTF-8 whatever
// the locale, so a text read out loads again unchanged; a string that does
// not start with "<" is plain text.

#include "VCMString.h"

#include <wx/richtext/richtextctrl.h>

class wxRichTextXMLHandler;

namespace KOLVEX {
namespace VWX {

class CRichTextCtrl : public wxRichTextCtrl
{
public:
  enum TCommand
  {
    ID_FORMAT_CHARACTER = 20164,
    ID_FORMAT_PARAGRAPH = 20169
  };

  CRichTextCtrl(wxWindow* pParent, int nId, const VCM::CString& strValue, const wxPoint& tPosition,
                const wxSize& tSize, long nStyle);

  // False, with the string unchanged, when the content cannot be written.
  bool GetFormattedText(VCM::CString& strText);
  // False only when the string looked like XML and did not load; the user
  // then sees the raw text.
  bool SetFormattedText(const VCM::CString& strText);

  void OnContextMenu(wxContextMenuEvent& event);
  void OnFormat(wxCommandEvent& event);
  void OnUpdateReadOnly(wxUpdateUIEvent& event);

protected:
  // The toolkit's best size is a few pixels, less than its scroll bars can
  // be laid out in: a form's sizer would give it that.
  wxSize DoGetBestSize() const override;

private:
  // Owned by the toolkit's handler list, which frees it at clean-up.
  wxRichTextXMLHandler* m_pXMLHandler;

  wxDECLARE_CLASS(CRichTextCtrl);
  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
