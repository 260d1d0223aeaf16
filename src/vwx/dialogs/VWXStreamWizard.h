#pragma once
// The stream wizard in its least form: one page asking the new stream's
// name and description. Run() shows it and, on OK, has the server make a
// child stream of the source stream holding its files as one of its
// changesets left them; a refusal is told and makes nothing.

#include "VCMString.h"
#include "VROStream.h"

#include <wx/dialog.h>

class wxTextCtrl;

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace VWX {

class CStreamWizard : public wxDialog
{
public:
  CStreamWizard(wxWindow* pParent, VRO::CReposViewProxy* pView, const VRO::TStream& source,
                const VCM::CString& strChangeID);

  // True when the stream was made.
  bool Run();

  wxTextCtrl* GetNameCtrl() const { return m_pName; }
  wxTextCtrl* GetDescriptionCtrl() const { return m_pDescription; }

private:
  // The server's answer, 0 when made.
  unsigned int Create();

  VRO::CReposViewProxy* m_pView;
  VRO::TStream m_tSource;
  VCM::CString m_strChangeID;
  wxTextCtrl* m_pName = nullptr;
  wxTextCtrl* m_pDescription = nullptr;
};

} // namespace VWX
} // namespace KOLVEX
