#pragma once
// The General page of the file property sheet: the item's path, a file's
// revision against the stream's head, and its file type, chosen from the
// workspace database's types or shown alone when it cannot be changed.

#include "VCMString.h"
#include "VWXPropertySheetPageBase.h"

class wxChoice;

namespace KOLVEX {
namespace VWX {

class CFilePropSheet;

class CFilePropSheetGenPg : public CPropertySheetPageBase
{
public:
  explicit CFilePropSheetGenPg(CFilePropSheet* pSheet);

  void OnCreateControls(wxSizer* pSizer) override;

  // The type the choice held when the sheet's OK took the page's values.
  VCM::CString GetChosenType() const { return VCM::CString(m_strType); }
  // Null for a folder.
  wxChoice* GetTypeChoice() const { return m_pType; }

private:
  void FillTypes();

  CFilePropSheet* m_pSheet;
  wxChoice* m_pType;
  // The choice's validator reads and writes it.
  wxString m_strType;
};

} // namespace VWX
} // namespace KOLVEX
