#pragma once
// The server's file types as the attachment commands use them: the
// enumeration of the repository's view, and a type looked up by its
// MIME type text.

#include "VCMString.h"
#include "VDBMIMERecord.h"

namespace KOLVEX {
namespace VRO {
class CMIMEEnum;
class CReposViewProxy;
} // namespace VRO
namespace VWX {

class CReposNodeFactory;

class CIssueFileTypes
{
public:
  // Null without the server or when it gives no file types.
  static VRO::CMIMEEnum* Of(CReposNodeFactory* pFactory);
  static VRO::CMIMEEnum* Of(VRO::CReposViewProxy* pView);
  // The type of that MIME type text; false when the server has none.
  static bool Find(VRO::CMIMEEnum* pTypes, const VCM::CString& strType, VDB::TMIMERecord& type);
  // The type's encoding, 0 when the type is not found.
  static int EncodingOf(VRO::CMIMEEnum* pTypes, const VCM::CString& strType);
};

} // namespace VWX
} // namespace KOLVEX
