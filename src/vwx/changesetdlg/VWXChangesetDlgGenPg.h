#pragma once
// The "General" page of a changeset window: which change it shows, on
// which client and stream, when and in which state; read once, never
// refreshed.

#include "VCMString.h"

#include <wx/panel.h>

class wxFont;
class wxSizer;

namespace KOLVEX {
namespace VWX {

class CChangesetDlgData;

class CChangesetDlgGenPg : public wxPanel
{
public:
  CChangesetDlgGenPg(CChangesetDlgData* pData, wxWindow* pParent);

  // One row: the bold label, then its read-only value; a null label is an
  // empty one.
  void AddValue(wxWindow* pParent, wxSizer* pSizer, wxFont& tFont, const wchar_t* pszLabel,
                const VCM::CString& strValue);
};

} // namespace VWX
} // namespace KOLVEX
