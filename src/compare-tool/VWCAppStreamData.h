#pragma once
// A side that also hands out its files: one revision's bytes as a new file
// in the application's temporary folder, for the diff pane and the viewers.

#include "VWCStreamData.h"

namespace KOLVEX {
namespace VWC {

class CAppStreamData : public CStreamData
{
public:
  explicit CAppStreamData(VRO::CReposViewProxy* pProxy) : CStreamData(pProxy) {}

  // The title is the stream path with "^changeset", the stream path, or
  // "No Stream Selected". Index -1 answers a new empty file (0600) without
  // a server call, so that the other side shows against nothing; otherwise
  // the folder path goes in front of the caller's path and the entry's
  // revision is fetched. False for an index that names no file of the list.
  bool GetFileInfo(int nIndex, VCM::CFilePath& path, VCM::CString& strFile, VDB::TMIMERecord& mime,
                   VCM::CString& strTitle) override;

  VCM::CString GetTitle() const;

private:
  static bool MakeEmptyFile(VCM::CString& strFile);
};

} // namespace VWC
} // namespace KOLVEX
