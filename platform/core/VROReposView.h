#pragma once
// Remote object of type 1: one repository as the server shows it to this client. The server creates it and addresses
// it by its handle; it hands out the repository's streams and its project items (docs/wire-format.md).

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRMMsgTarget.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspacePtr.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CChangeEnum;
class CChangeItemEnum;
class CFileEnum;
class CFileRevnEnum;
class CFileHistoryEnum;
class CMergePathChangeEnum;
class CMergePathEnum;
class CQuickMergeState;
class CSlowMergeState;
class CStreamDataEnum;
class CStreamEnum;
struct TStreamData;
class CSubmitState;
class CUpdateState;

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

  // The path of the project item's stream from the repository's root
  // ("/demo/demo_dev"); empty for an item without a stream, or a stream
  // the view does not list.
  VCM::CString GetStreamDataStreamPath(const TStreamData& item);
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
  // A new enumeration of the items of the submitted changeset of that ID
  // text, in the changeset's order; empty when the server refuses, without
  // items for a text no changeset of the repository bears.
  VRW::TObjectInvokeRef<CChangeItemEnum> GetChangeItemEnum(const VCM::CString& strID);
  // A new enumeration of submitted changesets, newest first: nKind 3 the
  // stream's history, nKind 0 with stream 0 every changeset of the
  // repository (with a stream, that stream's). A non-empty text keeps those
  // whose description, ID text or client name holds it, ignoring case and
  // taken literally. With bWithSource the history of a stream made from
  // another one at a changeset ends with one placeholder: nID 0, nStreamID
  // the source stream, the source's path as its description. nOther is
  // passed on and means nothing to the stand-in. Empty when the server
  // refuses.
  VRW::TObjectInvokeRef<CChangeEnum> EnumSubmittedChanges(uint32_t nStreamID, uint32_t nKind, uint32_t nOther,
                                                          bool bWithSource, const VCM::CString& strText);
  // The server gives the repository the new name; 0 when it
  // did, non-zero when it refused (a name taken, whatever its case, or no
  // right to rename). The clients hear the new name with the repository
  // list.
  unsigned char RenameRepository(const VCM::CString& strName);

  enum : uint16_t
  {
    METHOD_RENAME_REPOSITORY = 3,
    METHOD_GET_STREAM_CHANGE_ENUM = 4,
    METHOD_GET_CHANGE_ITEM_ENUM = 5,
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
  // Brings a workspace to the stream's head; true when it holds it, or all
  // of it that does not meet a file changed on disk. Such a file is never
  // overwritten: with nMode 2 the server's change is merged into it when
  // the two change different lines, otherwise (and always with nMode 1) it
  // stays as it is and its stream path is added to the conflicts.
  bool UpdateToLatest(VRW::CWorkspacePtr workspace, int nMode, VCM::CArray<VCM::CString>& aConflicts, bool bFlag);

  enum : uint16_t
  {
    METHOD_GET_FILE_REVN_ENUM = 69,
    METHOD_BEGIN_UPDATE = 70,
    METHOD_GET_FILE_HISTORY_ENUM = 71
  };
  // The revisions of a file of the stream, oldest first; empty when the
  // server hands none out. The bool is passed on and means nothing here.
  VRW::TObjectInvokeRef<CFileRevnEnum> GetFileRevnEnum(uint32_t nStreamID, uint32_t nFileID, bool bFlag);
  // The history of a file of the stream, newest first, each revision with
  // its changeset's number, ID text, user, time and description; empty when
  // the server hands none out. The options (2 parent streams, 4 child
  // streams) are passed on; the local server's streams share no files, so
  // it lists the stream's own revisions only.
  VRW::TObjectInvokeRef<CFileHistoryEnum> GetFileHistoryEnum(uint32_t nStreamID, uint32_t nFileID,
                                                             uint32_t nOptions);
  // An update of the workspace (its ID and stream, as the registry holds
  // them), which the state then holds; empty when the server refuses (not
  // the caller's workspace, or another stream). The flags are passed on.
  VRW::TObjectInvokeRef<CUpdateState> BeginUpdate(uint32_t nWorkspaceID, uint32_t nStreamID,
                                                  VRW::CWorkspacePtr workspace, uint32_t nFlags);

  // --- permissions of single files and folders of a stream ---
  // The item's own user and group IDs with their right masks; empty arrays
  // make it inherit its parent's again. 0 done, 4 without the permissions
  // right, another status for a refusal or failure; the path is the
  // item's, for the server's notes.
  unsigned char SetFilePermissions(uint32_t nFileID, uint32_t nStreamID, const VCM::CFilePath& path,
                                   const VCM::CArray<unsigned int>& aIDs, const VCM::CArray<unsigned int>& aRights);
  unsigned char SetFolderPermissions(uint32_t nFolderID, uint32_t nStreamID, const VCM::CFilePath& path,
                                     const VCM::CArray<unsigned int>& aIDs, const VCM::CArray<unsigned int>& aRights);
  // The four permission arrays of a file or folder as the server keeps
  // them: its own and those it inherits. False, the arrays empty, when the
  // server does not know the item.
  bool GetItemPermissions(bool bFolder, uint32_t nItemID, uint32_t nStreamID, VCM::CArray<unsigned int>& aIDs,
                          VCM::CArray<unsigned int>& aRights, VCM::CArray<unsigned int>& aParentIDs,
                          VCM::CArray<unsigned int>& aParentRights);

  // Keeps the stream's items covered by the pattern (a folder's path with
  // one more item "*") out of its workspaces: their next update removes
  // them. 0 done, 4 without the stream's "Exclude Folders and Files"
  // permission, another status for a refusal or failure.
  unsigned char AddExcludePath(uint32_t nStreamID, const VCM::CFilePath& pattern);

  enum : uint16_t
  {
    METHOD_ENUM_SUBMITTED_CHANGES = 150
  };
  enum : uint32_t
  {
    SUBMITTED_ALL = 0,
    SUBMITTED_HISTORY = 3
  };

  enum : uint16_t
  {
    METHOD_SET_FILE_PERMISSIONS = 100,
    METHOD_SET_FOLDER_PERMISSIONS = 101,
    METHOD_GET_ITEM_PERMISSIONS = 102,
    METHOD_ADD_EXCLUDE_PATH = 117
  };

  // The repository's merge rules into the destination from the source (0:
  // any); with bAvailableOnly only those whose two streams the user may
  // read. Empty when the server refuses.
  VRW::TObjectInvokeRef<CMergePathEnum> GetMergePathEnum(uint32_t nDstStreamID, uint32_t nSrcStreamID,
                                                         bool bAvailableOnly);
  // The changesets of the rule's source in that state on the rule (1
  // pending, 2 excluded, 4 in progress), newest first. Empty when the
  // server refuses: no such state, or a source the user may not read.
  VRW::TObjectInvokeRef<CMergePathChangeEnum> EnumMergePathChanges(uint32_t nSrcStreamID, uint32_t nDstStreamID,
                                                                   uint32_t nState);

  // The kinds of EnumSubmittedChanges seen from another stream (nOther):
  // every changeset of the stream with its integration state towards the
  // other (nIntegState: 0 not, 1 partly, 2 fully), those linked with it
  // either way (with their links in aIntegs), those neither integrated
  // into it nor with a state on the rule into it, and those partly
  // integrated. All of them read the server's links alone.
  enum : uint32_t
  {
    SUBMITTED_ALONG = 1,
    SUBMITTED_LINKED = 2,
    SUBMITTED_UNMERGED = 4,
    SUBMITTED_PARTIAL = 13
  };

  enum : uint16_t
  {
    METHOD_GET_MERGE_PATH_ENUM = 170,
    METHOD_ENUM_MERGE_PATH_CHANGES = 171
  };

private:
  unsigned char SetItemPermissions(uint16_t nMethod, uint32_t nItemID, uint32_t nStreamID,
                                   const VCM::CFilePath& path, const VCM::CArray<unsigned int>& aIDs,
                                   const VCM::CArray<unsigned int>& aRights);

  VRW::TObjectInvokeRef<CStreamEnum> m_tStreamEnum;
};

} // namespace VRO
} // namespace KOLVEX
