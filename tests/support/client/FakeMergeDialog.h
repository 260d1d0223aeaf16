#pragma once
// The modal merge dialog as the fake client side runs it: it reads its
// three streams when made, as the dialog does, records what it was given
// and answers IsSaved as scripted.

#include "VCMString.h"
#include "VDBMIMERecord.h"

#include <functional>
#include <string>

class wxWindow;

namespace KOLVEX {

namespace VFH {
class CReadStream;
} // namespace VFH

namespace TEST {

class CFakeMergeDialog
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

  CFakeMergeDialog(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1, VFH::CReadStream* pFile2,
                   const VCM::CString& strResultPath, const VDB::TMIMERecord& fileType, const VCM::CString& strTitle,
                   const VCM::CString& strFile1Header, const VCM::CString& strFile2Header, bool bToolbarFlag);
  CFakeMergeDialog(const CFakeMergeDialog&) = delete;
  CFakeMergeDialog& operator=(const CFakeMergeDialog&) = delete;

  // Runs the scripted hook, the user's work while the dialog is up.
  int ShowModal();
  bool IsSaved() const { return s_bSaved; }

  // Shared by every dialog of the test program; Reset between tests.
  static void Reset();
  static TRecord s_tRecord;
  static bool s_bSaved;
  static std::function<void()> s_fnWhileShown;
};

} // namespace TEST
} // namespace KOLVEX
