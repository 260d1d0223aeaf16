#pragma once
// The modal merge dialog the proxy opens for the client's own resolve tool.
// It reads the three streams while it is made; its save writes the result
// to the result path in the file type's encoding.

#include "VCMString.h"
#include "VDBMIMERecord.h"
#include "VWMMergeHeaders.h"

#include <wx/dialog.h>

class wxTextCtrl;

namespace KOLVEX {

namespace VFH {
class CReadStream;
} // namespace VFH

namespace VWM {

class CMergeFrame : public wxDialog
{
public:
  CMergeFrame(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1, VFH::CReadStream* pFile2,
              const VCM::CString& strResultPath, const VDB::TMIMERecord& fileType, const CMergeHeaders& headers,
              bool bToolbarFlag);
  ~CMergeFrame() override;

  bool IsSaved() const { return m_bSaved; }

private:
  void OnSave(wxCommandEvent& event);

  VCM::CString m_strResultPath;
  VDB::TMIMERecord m_tFileType;
  wxTextCtrl* m_pResult;
  bool m_bSaved;
};

} // namespace VWM
} // namespace KOLVEX
