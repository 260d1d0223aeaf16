#pragma once
// Test stand-in for the modal merge dialog: it reads its three streams when
// made, as the dialog does, records what it was given and answers IsSaved
// as scripted. Its header shadows the merge tool's.

#include "VCMString.h"
#include "VDBMIMERecord.h"
#include "VWMMergeHeaders.h"

#include <functional>
#include <string>

class wxWindow;

namespace KOLVEX {

namespace VFH {
class CReadStream;
} // namespace VFH

namespace VWM {

class CMergeFrame
{
public:
  struct TRecord
  {
    int nMade = 0;
    int nShown = 0;
    wxWindow* pParent = nullptr;
    std::string strBase;
    std::string strFile1;
    std::string strFile2;
    VCM::CString strResultPath;
    VDB::TMIMERecord tFileType;
    VCM::CString strTitle;
    VCM::CString strFile1Header;
    VCM::CString strFile2Header;
    bool bToolbarFlag = false;
  };

  CMergeFrame(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1, VFH::CReadStream* pFile2,
              const VCM::CString& strResultPath, const VDB::TMIMERecord& fileType, const CMergeHeaders& headers,
              bool bToolbarFlag);
  ~CMergeFrame() {}
  CMergeFrame(const CMergeFrame&) = delete;
  CMergeFrame& operator=(const CMergeFrame&) = delete;

  // Runs the scripted hook, the user's work while the dialog is up.
  int ShowModal();
  bool IsSaved() const { return s_bSaved; }

  // Shared by every dialog of the test program; Reset between tests.
  static void Reset();
  static TRecord s_tRecord;
  static bool s_bSaved;
  static std::function<void()> s_fnWhileShown;
};

} // namespace VWM
} // namespace KOLVEX
