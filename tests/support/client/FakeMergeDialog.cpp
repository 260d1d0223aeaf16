/*
 * Plays a merge dialog without a window: the constructor drains the three streams into a static
 * record, and ShowModal runs the test's hook in place of a user. Being static, the record can
 * still be read after the dialog is destroyed.
 */
#include "FakeMergeDialog.h"

#include "VFHReadStream.h"

#include <wx/defs.h>

namespace KOLVEX {
namespace TEST {

namespace {

std::string ReadAll(VFH::CReadStream* pStream)
{
  std::string strBytes;
  char aBlock[256];
  unsigned int nRead = 0;
  // Only a count of 0 ends the loop, not a short block; a null stream gives an empty string.
  while (pStream != nullptr && (nRead = pStream->Read(aBlock, sizeof(aBlock), false)) > 0)
    strBytes.append(aBlock, nRead);
  return strBytes;
}

} // namespace

CFakeMergeDialog::TRecord CFakeMergeDialog::s_tRecord;
bool CFakeMergeDialog::s_bSaved = false;
std::function<void()> CFakeMergeDialog::s_fnWhileShown;

CFakeMergeDialog::CFakeMergeDialog(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1,
                                   VFH::CReadStream* pFile2, const VCM::CString& strResultPath,
                                   const VDB::TMIMERecord& fileType, const VCM::CString& strTitle,
                                   const VCM::CString& strFile1Header, const VCM::CString& strFile2Header,
                                   bool bToolbarFlag)
{
  // The counters add up while the other fields are overwritten: after two dialogs nMade is 2 and
  // the rest describes the second.
  ++s_tRecord.nMade;
  s_tRecord.pParent = pParent;
  s_tRecord.strBase = ReadAll(pBase);
  s_tRecord.strFile1 = ReadAll(pFile1);
  s_tRecord.strFile2 = ReadAll(pFile2);
  s_tRecord.strResultPath = strResultPath;
  s_tRecord.tFileType = fileType;
  s_tRecord.strTitle = strTitle;
  s_tRecord.strFile1Header = strFile1Header;
  s_tRecord.strFile2Header = strFile2Header;
  s_tRecord.bToolbarFlag = bToolbarFlag;
}

int CFakeMergeDialog::ShowModal()
{
  ++s_tRecord.nShown;
  if (s_fnWhileShown)
    s_fnWhileShown();
  return wxID_OK;
}

void CFakeMergeDialog::Reset()
{
  s_tRecord = TRecord();
  s_bSaved = false;
  s_fnWhileShown = nullptr;
}

} // namespace TEST
} // namespace KOLVEX
