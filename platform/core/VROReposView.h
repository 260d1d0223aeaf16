#pragma once
// Remote object of type 1: one repository as the server shows it to this client. The server creates it and addresses
// it by its handle; it hands out the repository's streams and its project items (docs/wire-format.md).

#include "VCMArray.h"
#include "VCMString.h"
#include "VRMMsgTarget.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspacePtr.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CChangeEnum;
class CFileEnum;
class CQuickMergeState;
class CSlowMergeState;
class CStreamDataEnum;
class CStreamEnum;
class CSubmitState;

class CReposView : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CReposView);

public:
  CReposView(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
  ~CReposView() override;

  enum : uint16_t
  {
    METHOD_GET_STREAM_ENUM = 1,
    METHOD_GET_STREAM_DATA_ENUM_FOR_ID = 2
  };

  // The view's stream enumeration, asked of the server on first use; null
  // when the server hands none out. Changed rights reset it, so that the
  // streams are fetched again.
  CStreamEnum* GetStreamEnum();
  // The enumeration as far as the server has handed one out, asking
  // nothing.
  CStreamEnum* GetCachedStreamEnum() const;
  void SetStreamEnum(CStreamEnum* pStreams);
  // A new enumeration of the one project item; with bWithChildren the
  // server lists the items below it too. Empty when the server refuses.
  VRW::TObjectInvokeRef<CStreamDataEnum> GetStreamDataEnumForID(uint32_t nItemID, bool bWithChildren);
  // A new enumeration of the stream's submitted changesets, newest first;
  // empty when the server refuses.
  VRW::TObjectInvokeRef<CChangeEnum> GetStreamChangeEnum(uint32_t nStreamID);
  // The server gives the repository the new name; 0 when it
  // did, non-zero when it refused (a name taken, whatever its case, or no
  // right to rename). The clients hear the new name with the repository
  // list.
  unsigned char RenameRepository(const VCM::CString& strName);

  enum : uint16_t
  {
    METHOD_RENAME_REPOSITORY = 3,
    METHOD_GET_STREAM_CHANGE_ENUM = 4,
    METHOD_BEGIN_SUBMIT = 11,
    METHOD_BEGIN_QUICK_MERGE = 41,
    METHOD_BEGIN_SLOW_MERGE = 46
  };
  // A new merge or submit object of the server's, each a counted
  // reference that is empty when the server made none. Release tells the
  // server the client is done with it.
  VRW::TObjectInvokeRef<CQuickMergeState> BeginQuickMerge();
  VRW::TObjectInvokeRef<CSlowMergeState> BeginSlowMerge();
  // An empty workspace begins a submit that only clobbers stream folders.
  VRW::TObjectInvokeRef<CSubmitState> BeginSubmit(VRW::CWorkspacePtr workspace, const VCM::CString& strText);

  // The server's listing of a stream folder ("" the root, items joined by
  // '/'): its folders and files with their last revisions; empty when the
  // server refuses.
  VRW::TObjectInvokeRef<CFileEnum> GetStreamFileEnum(uint32_t nStreamID, const VCM::CString& strFolder,
                                                     bool bWithDeleted, bool bFlag);
  // Brings a workspace without local changes to the stream's head (nMode
  // 1 or 2 alike so far; conflicts stay empty without local changes); true
  // when it holds the head.
  bool UpdateToLatest(VRW::CWorkspacePtr workspace, int nMode, VCM::CArray<VCM::CString>& aConflicts, bool bFlag);

private:
  VRW::TObjectInvokeRef<CStreamEnum> m_tStreamEnum;
};

} // namespace VRO
} // namespace KOLVEX
