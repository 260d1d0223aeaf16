#pragma once
// The "Description" page of a changeset window: one description text,
// filled from the window's data, read-only when the data allows no edit.

#include "VCMString.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace VWX {

class CChangesetDlgData;
class CChangesetDlgDescriptionCtrl;

class CChangesetDlgDescriptionPg : public wxPanel
{
public:
  CChangesetDlgDescriptionPg(CChangesetDlgData* pData, wxWindow* pParent);

  // The text as shown, the prompt included while it is shown.
  VCM::CString GetDescription() const;
  CChangesetDlgDescriptionCtrl* GetDescriptionCtrl() const { return m_pDescriptionCtrl; }

private:
  CChangesetDlgDescriptionCtrl* m_pDescriptionCtrl;
};

} // namespace VWX
} // namespace KOLVEX
