#pragma once
// What the "New Version" and "New Release" sheets share in their least
// form: one page asking the new item's name. OK has the server add the item
// under the parent project item, its linked stream made from the parent's
// at one of that stream's changesets; a refusal is told and keeps the
// sheet open, so the name can be changed or the sheet cancelled.

#include "VCMString.h"
#include "VWXStreamTypeNodePtr.h"

#include <wx/dialog.h>

class wxTextCtrl;

namespace KOLVEX {
namespace VWX {

class CNewLinkedItemSheet : public wxDialog
{
public:
  // The item kinds of the server's project items.
  static const unsigned int KIND_VERSION = 1;
  static const unsigned int KIND_RELEASE = 4;

  // wxID_OK once the item was added, else wxID_CANCEL.
  int RunPropertySheet();

  wxTextCtrl* GetNameCtrl() const { return m_pName; }
  // The item the last OK added; 0 before.
  unsigned int GetNewItemID() const { return m_nNewItem; }

protected:
  CNewLinkedItemSheet(wxWindow* pParent, const wchar_t* pszTitle, unsigned int nKind, CStreamTypeNodePtr parent,
                      unsigned int nServerRefNo);

private:
  void OnOk(wxCommandEvent& event);
  // The server's answer, 0 when added.
  unsigned int Add();

  unsigned int m_nKind;
  CStreamTypeNodePtr m_tParent;
  unsigned int m_nServerRefNo;
  unsigned int m_nNewItem = 0;
  wxTextCtrl* m_pName = nullptr;
};

} // namespace VWX
} // namespace KOLVEX
