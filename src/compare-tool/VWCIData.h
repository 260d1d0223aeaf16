#pragma once
// One side of a stream comparison: a snapshot named by a header string,
// its file-hash list fetched from the server, and the bytes of one of its
// files for the diff pane.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VDBMIMERecord.h"
#include "VROFileHashInfo.h"

class wxWindow;

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace VWC {

class IData
{
public:
  typedef VCM::CArray<VRO::TFileHashInfo> TList;

  virtual ~IData() = default;
  // Lets the user pick another snapshot; true when the side changed.
  virtual bool OnBrowse(wxWindow* pParent) = 0;
  virtual bool CanBrowse() = 0;
  virtual bool CanRefresh() = 0;
  // Fetches the list when the side is dirty; false when it could not.
  virtual bool OnRefresh() = 0;
  virtual TList& GetData() = 0;
  virtual VCM::CString GetHeaderString() = 0;
  virtual void SetHeaderString(const VCM::CString& strHeader) = 0;
  virtual VRO::CReposViewProxy* GetReposProxy() = 0;
  // The file at the list's index (-1: this side lacks it) as a local file
  // for the diff pane: strFile its path, mime its type, strTitle the
  // side's title.
  virtual bool GetFileInfo(int nIndex, VCM::CFilePath& path, VCM::CString& strFile, VDB::TMIMERecord& mime,
                           VCM::CString& strTitle) = 0;
};

} // namespace VWC
} // namespace KOLVEX
