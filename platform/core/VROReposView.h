#pragma once
// Remote object of type 1: one repository as the server shows it to this client. The server creates it and addresses
// it by its handle; it hands out the repository's streams and its project items (docs/wire-format.md).

#include "VCMArray.h"
#include "VCMDisplayIntegration.h"
#include "VCMFilePath.h"
#include "VCMIntegrations.h"
#include "VCMString.h"
#include "VDBChangeIntegrations.h"
#include "VDBMIMERecord.h"
#include "VDBPermission.h"
#include "VFHEncoding.h"
#include "VRMMsgTarget.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspacePtr.h"

#include <cstdint>
#include <vector>

class wxWindow;

namespace KOLVEX {
namespace VWX {
class CPerspectivePtr;
} // namespace VWX
namespace VRO {

class CChangeEnum;
class CComponentEnum;
class CChangeItemEnum;
class CChangeItemSyncEnum;
class CFileEnum;
class CFileHashEnum;
class CFileRevnEnum;
class CFileHistoryEnum;
class CIssueEnum;
class CIssueHistoryEnum;
class CIssueViewEnum;
class CIssueFilePendingEnum;
class CIssuePermissionEnum;
class CMIMEEnum;
class CMergePathChangeEnum;
class CMergeState;
class CReposViewProxy;
class CMergePathEnum;
class CQuickMergeState;
class CAnnotateState;
class CSlowMergeState;
class CStreamDataEnum;
class CStreamEnum;
struct TChangeItem;
struct TStreamData;
struct TMergePath;
class CSubmitState;
class CUpdateState;
class CUnshelveState;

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
  // The shared folders of a stream (0: of every stream). The local server
  // stores none yet, so the enumeration is made here and asks nothing.
  VRW::TObjectInvokeRef<CComponentEnum> GetComponentEnum(uint32_t nStreamID);
  // The enumeration as far as the server has handed one out, asking
  // nothing.
  CStreamEnum* GetCachedStreamEnum() const;
  void SetStreamEnum(CStreamEnum* pStreams);
  // A new enumeration of the one project item; with bWithChildren the
  // server lists the items below it too. Empty when the server refuses.
  VRW::TObjectInvokeRef<CStreamDataEnum> GetStreamDataEnumForID(uint32_t nItemID, bool bWithChildren);
  // Every project item of the repository; the caller's pending features
  // (type 2 with the masks 25154 and 7172: open or completed features the
  // caller owns; other pairs list none yet); the caller's features and
  // tasks whose linked stream holds changesets not merged into its parent
  // (nID 0: all of them). Empty when the server refuses.
  VRW::TObjectInvokeRef<CStreamDataEnum> GetStreamDataEnum();
  VRW::TObjectInvokeRef<CStreamDataEnum> GetStreamDataEnumForStateByType(uint32_t nType, uint32_t nMask1,
                                                                         uint32_t nMask2);
  VRW::TObjectInvokeRef<CStreamDataEnum> GetStreamDataEnumForMyMerges(uint32_t nID);
  // The items directly below the item (0: the repository's top items), in
  // the order they were made. The two filter words are passed on; the
  // local server gives them no meaning yet and lists every child.
  VRW::TObjectInvokeRef<CStreamDataEnum> GetStreamDataEnumChildren(uint32_t nParentID, uint32_t nFilter,
                                                                   uint32_t nSecondFilter);
  // The items above the item: its own parent first, its top item last.
  VRW::TObjectInvokeRef<CStreamDataEnum> GetStreamDataEnumParents(uint32_t nItemID);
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
    METHOD_BEGIN_SLOW_MERGE = 46,
    METHOD_BEGIN_MERGE = 173
  };
  // A new merge or submit object of the server's, each a counted
  // reference that is empty when the server made none. Release tells the
  // server the client is done with it.
  VRW::TObjectInvokeRef<CQuickMergeState> BeginQuickMerge();
  // Its start makes the temporary workspace through the view's proxy.
  VRW::TObjectInvokeRef<CSlowMergeState> BeginSlowMerge();
  // A merge into the workspace, whose stream is the destination; empty
  // when the server refuses (the workspace is not the caller's).
  VRW::TObjectInvokeRef<CMergeState> BeginMerge(VRW::CWorkspacePtr workspace);
  // An empty workspace begins a submit that only clobbers stream folders.
  // With a workspace, strText names the local changeset whose items the
  // submit sends (empty: the items of every local changeset); a changeset
  // the workspace does not know, or one without items, begins nothing,
  // and the server is not asked.
  VRW::TObjectInvokeRef<CSubmitState> BeginSubmit(VRW::CWorkspacePtr workspace, const VCM::CString& strText);
  // Test seam: the next n BeginSubmit of any view, on any thread, begin
  // nothing.
  static void RefuseNextBeginSubmits(int n);

  // The server's listing of a stream folder ("" the root, items joined by
  // '/'): its folders and files with their last revisions, and with
  // bWithDeleted its deleted folders and files; empty when the server
  // refuses. bFlag is passed on unused: a listing is never recursive.
  VRW::TObjectInvokeRef<CFileEnum> GetStreamFileEnum(uint32_t nStreamID, const VCM::CString& strFolder, bool bFlag,
                                                     bool bWithDeleted);
  VRW::TObjectInvokeRef<CFileEnum> GetStreamFileEnum(uint32_t nStreamID, const VCM::CFilePath& folder, bool bFlag,
                                                     bool bWithDeleted);
  // Brings a workspace to the stream's head; true when it holds it, or all
  // of it that does not meet a file changed on disk. Such a file is never
  // overwritten: with nMode 2 the server's change is merged into it when
  // the two change different lines, otherwise (and always with nMode 1) it
  // stays as it is and its stream path is added to the conflicts.
  bool UpdateToLatest(VRW::CWorkspacePtr workspace, int nMode, VCM::CArray<VCM::CString>& aConflicts, bool bFlag);
  // Test seam: the next n UpdateToLatest of any view, on any thread,
  // answer false as a refused update does, changing nothing.
  static void RefuseNextUpdates(int n);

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
  // streams) are passed on. A revision a merge wrote carries its sources.
  VRW::TObjectInvokeRef<CFileHistoryEnum> GetFileHistoryEnum(uint32_t nStreamID, uint32_t nFileID,
                                                             uint32_t nOptions);
  // A history record's integrations as a list shows them
  // (VROReposViewIntegrations.cpp): per source, its stream, the file's path
  // there and the changesets' numbers, a run of three or more written
  // "a-b". False, with nothing given, when a source names no changeset.
  bool GetDisplayableIntegs(const VCM::TIntegrations& integrations,
                            VCM::CArray<VCM::TDisplayIntegration>& aDisplay) const;
  // An update of the workspace (its ID and stream, as the registry holds
  // them), which the state then holds; empty when the server refuses (not
  // the caller's workspace, or another stream). The flags are passed on.
  VRW::TObjectInvokeRef<CUpdateState> BeginUpdate(uint32_t nWorkspaceID, uint32_t nStreamID,
                                                  VRW::CWorkspacePtr workspace, uint32_t nFlags);

  // --- one revision of a stream file as a local file (VROReposViewRevisions.cpp) ---
  // The revision as a read-only copy named after the path's last item, in
  // a new directory of its own under strTempDir; strLocal receives its
  // path and type the record of the type the file's folder lists for it.
  // False, with nothing written, for an unsafe name, a refusal or bytes
  // that do not match (CRevisionFiles). bFlag is passed on unused.
  bool GetFileRevisionFile(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision, const VCM::CFilePath& path,
                           VCM::CString& strLocal, const VCM::CString& strTempDir, VDB::TMIMERecord& type,
                           bool bFlag);
  // The revision written over strTarget only once all of it arrived and
  // matched; a non-zero nModTime (UTC seconds) is the file's time. The
  // keyword text (empty: no expansion), the encoding (7: the bytes as
  // stored) and bFlag are passed on unused: the bytes are always those
  // stored.
  bool GetFileRevision(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision, const VCM::CString& strTarget,
                       int64_t nModTime, const VCM::CString& strKeywords, int nEncoding, bool bFlag);
  // Two revisions of one file, each of its stream, as read-only copies in
  // the application's temporary directory: A's path in strT1, B's in
  // strT2, both types filled. False, saying "Failed to get Revision N" of
  // the first that could not be fetched, when either could not. Built into
  // the client's library (VWXReposViewRevisions.cpp), beside DiffFileRevs.
  bool GetDiffFileRevs(uint32_t nFileID, uint32_t nStreamA, uint32_t nRevA, VDB::TMIMERecord& typeA, uint32_t nStreamB,
                       uint32_t nRevB, VDB::TMIMERecord& typeB, const VCM::CFilePath& path, VCM::CString& strT1,
                       VCM::CString& strT2);
  // The two revisions side by side, A on the left and B on the right,
  // headed "Revision N", in the type's default diff application
  // (bPreferred) or one the user picks; nothing opens when a fetch failed.
  void DiffFileRevs(wxWindow* pParent, VWX::CPerspectivePtr perspective, uint32_t nFileID, uint32_t nStreamA,
                    uint32_t nRevA, uint32_t nStreamB, uint32_t nRevB, const VCM::CFilePath& path, bool bPreferred);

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
    METHOD_ENUM_SUBMITTED_CHANGES = 150,
    METHOD_ENUM_SHELVE_CHANGES = 151,
    METHOD_ENUM_REVIEW_CHANGES = 152,
    METHOD_GET_SHELVE_CHANGE_ITEM_ENUM = 153,
    METHOD_GET_REVIEW_CHANGE_ITEM_ENUM = 154,
    METHOD_ENUM_CURRENT_CHANGES = 156,
    METHOD_GET_CURRENT_CHANGE_ITEM_ENUM = 157,
    METHOD_GET_CHANGE_ITEM_SYNC_ENUM = 158,
    METHOD_BEGIN_UNSHELVE = 159
  };
  // The server-held current changesets of the stream's workspaces (0:
  // every stream), one per workspace and local changeset, named by their
  // client; the items of one with their lock flags (2 being changed, 4
  // checked out, 1 while its owner holds the file's lock). Empty when the
  // server refuses.
  VRW::TObjectInvokeRef<CChangeEnum> EnumCurrentChanges(uint32_t nStreamID);
  VRW::TObjectInvokeRef<CChangeItemEnum> GetCurrentChangeItemEnum(uint32_t nChangeID);
  // The operations on held changesets (docs/core-stand-in.md); empty when
  // the server makes none.
  VRW::TObjectInvokeRef<CChangeItemSyncEnum> GetChangeItemSyncEnum();
  // A new unshelve (VROUnshelveState.h) reading through this view; empty
  // when the server makes none.
  VRW::TObjectInvokeRef<CUnshelveState> BeginUnshelve();

  // --- shelved and review changesets (VROReposViewHeld.cpp) ---
  // New enumerations of the stream's shelved or review changesets (0:
  // every stream of the repository) in number order, and of the items of
  // one; their ID text is the number in decimal. Empty when the server
  // refuses.
  VRW::TObjectInvokeRef<CChangeEnum> EnumShelveChanges(uint32_t nStreamID);
  VRW::TObjectInvokeRef<CChangeEnum> EnumReviewChanges(uint32_t nStreamID);
  VRW::TObjectInvokeRef<CChangeItemEnum> GetShelveChangeItemEnum(uint32_t nChangeID);
  VRW::TObjectInvokeRef<CChangeItemEnum> GetReviewChangeItemEnum(uint32_t nChangeID);
  // The bytes of an item of a review changeset (bServerSide: the server's
  // version, else the new one) or of a shelved one, byte for byte: into a
  // new temporary file inside strTempDir, whose path strFile then holds, or
  // into the file strPath names. True when done (docs/core-stand-in.md).
  // The stream and the last bool are passed by the lists and mean nothing
  // here; strType is the item's MIME type, bText whether it is text.
  bool GetReviewFile(uint32_t nStreamID, const TChangeItem& item, VCM::CString& strFile,
                     const VCM::CString& strTempDir, VFH::TEncoding& nEncoding, bool bServerSide);
  bool SaveReviewFile(uint32_t nStreamID, const TChangeItem& item, const VCM::CString& strPath,
                      VFH::TEncoding& nEncoding, bool bFlag);
  bool GetShelveFile(uint32_t nStreamID, const TChangeItem& item, VCM::CString& strFile,
                     const VCM::CString& strTempDir, VFH::TEncoding& nEncoding, VCM::CString& strType, bool bFlag);
  bool SaveShelveFile(uint32_t nStreamID, const TChangeItem& item, const VCM::CString& strPath,
                      VFH::TEncoding& nEncoding, bool& bText, bool bFlag);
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
    METHOD_ADD_EXCLUDE_PATH = 117,
    METHOD_GET_STREAM_DATA_ENUM = 130,
    METHOD_GET_STREAM_DATA_ENUM_FOR_STATE_BY_TYPE = 131,
    METHOD_GET_STREAM_DATA_ENUM_FOR_MY_MERGES = 132,
    METHOD_CREATE_LINKED_STREAM = 133,
    METHOD_ADD_LINKED_ITEM = 214,
    METHOD_GET_STREAM_DATA_ENUM_CHILDREN = 236,
    METHOD_GET_STREAM_DATA_ENUM_PARENTS = 237
  };

  // --- issues (docs/wire-format.md); each empty when the server hands
  // none out (before 2005/4, or a text out of bounds) ---
  // Every issue of the repository, or the one of that ID.
  VRW::TObjectInvokeRef<CIssueEnum> GetIssueEnum();
  VRW::TObjectInvokeRef<CIssueEnum> GetIssueEnum(uint32_t nIssueID);
  // The issue's children (the flag is passed on; the local server lists
  // one level) or its parents.
  VRW::TObjectInvokeRef<CIssueEnum> GetIssueChildEnum(uint32_t nIssueID, bool bAllLevels);
  VRW::TObjectInvokeRef<CIssueEnum> GetIssueParentEnum(uint32_t nIssueID);
  // The issue of that reference (at most 255 characters).
  VRW::TObjectInvokeRef<CIssueEnum> GetIssueEnumFromRef(const VCM::CString& strRef);
  // The issues whose reference or a string field's value holds the text
  // (at most 1,024 characters, taken literally), of the types listed (none:
  // every type), in type and ID order.
  VRW::TObjectInvokeRef<CIssueEnum> GetIssueSearchEnum(const VCM::CString& strText, bool bMatchCase,
                                                       const VCM::CArray<unsigned int>& aTypeIDs);
  // The issues a "my issues" filter text selects (docs/expression-text.md:
  // owner comparisons joined by OR); empty for a text of any other form.
  // The flags are passed on.
  VRW::TObjectInvokeRef<CIssueEnum> GetIssueEnum(const VCM::CString& strFilter, bool bFirst, bool bSecond);
  // The issues whose history names a changeset of another stream of the
  // repository not fully integrated into the stream (only what the user
  // may read), in type and ID order; a view (not 0) keeps those of its
  // types and states. nKind is 1; the server refuses an unknown view.
  VRW::TObjectInvokeRef<CIssueEnum> GetMergedIssueEnum(uint32_t nStreamID, uint32_t nViewID, uint32_t nKind);
  // The repository's issue view folders and views.
  VRW::TObjectInvokeRef<CIssueViewEnum> GetIssueViewEnum();
  enum : uint16_t
  {
    METHOD_GET_MERGED_ISSUE_ENUM = 210,
    METHOD_GET_ISSUE_VIEW_ENUM = 211
  };
  // The history of the repository's issues, asked issue by issue.
  VRW::TObjectInvokeRef<CIssueHistoryEnum> GetIssueHistoryEnum();
  // The attachments of issues (bStreamTypeItem false) or of stream-type
  // items, with a pending edit of their own; empty when the server refuses.
  VRW::TObjectInvokeRef<CIssueFilePendingEnum> GetIssueFileEnum(bool bStreamTypeItem);
  // The server's file types as this view hands them out (from 2005/4, where
  // the connection's own list needs 2006/2), kept while the view lives.
  // bCreate false answers only what an earlier call made; null when the
  // server gives none.
  CMIMEEnum* GetMIMEEnum(bool bCreate);
  enum : uint16_t
  {
    METHOD_GET_ISSUE_FILE_ENUM = 188,
    METHOD_GET_MIME_ENUM = 189
  };
  // The issue requirements of the repository and its streams
  // (VROReposViewIssueRequirements.cpp); empty when the server refuses.
  VRW::TObjectInvokeRef<CIssuePermissionEnum> GetIssuePermissionEnum();
  // Whether the policy holds for the repository (0) or the stream; false
  // when the server cannot say. Policy 8: issue requirements may be edited.
  bool IsPolicyEnabled(uint32_t nPolicy, uint32_t nID);
  enum : uint32_t
  {
    POLICY_EDIT_ISSUE_REQUIREMENTS = 8
  };
  enum : uint16_t
  {
    METHOD_GET_ISSUE_PERMISSION_ENUM = 212,
    METHOD_IS_POLICY_ENABLED = 213
  };
  // The server answers the issues the "my issues" filter selects, and the
  // local user-issue table of the view's registration and repository
  // becomes them (CUserIssueEnum::Replace); false for a filter of another
  // form, a server that refuses or a table that cannot be written, which
  // then stays as it was.
  bool UpdateUserIssueTbl(const VCM::CString& strFilter);
  // The registration and repository the view's local tables are of; the
  // repository view proxy sets them.
  void SetRegistration(uint32_t nConnectionID, uint32_t nReposID)
  {
    m_nConnectionID = nConnectionID;
    m_nReposID = nReposID;
  }
  // The proxy that opened the view, for what needs the workspaces of this
  // machine (an interactive merge's temporary workspace); the proxy clears
  // it when it lets the view go. Null for a view of no proxy.
  void SetViewProxy(CReposViewProxy* pProxy) { m_pViewProxy = pProxy; }
  CReposViewProxy* GetViewProxy() const { return m_pViewProxy; }

  enum : uint16_t
  {
    METHOD_GET_ISSUE_ENUM = 190,
    METHOD_GET_ISSUE_ENUM_FOR_ID = 191,
    METHOD_GET_ISSUE_CHILD_ENUM = 192,
    METHOD_GET_ISSUE_PARENT_ENUM = 193,
    METHOD_GET_ISSUE_ENUM_FROM_REF = 194,
    METHOD_GET_ISSUE_SEARCH_ENUM = 195,
    METHOD_GET_ISSUE_HISTORY_ENUM = 196,
    METHOD_GET_FILTERED_ISSUE_ENUM = 197,
    METHOD_GET_USER_ISSUES = 198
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
  // The same list for a caller that only reads it. The server sends the
  // rows with its answer when they fit one frame and keeps no object, so
  // the list costs one request and nothing is left to release; a longer one
  // is an enumeration the server drops once fetched. From a server that
  // does not know the form it is the enumeration above. Moves need that
  // enumeration's server object.
  VRW::TObjectInvokeRef<CMergePathChangeEnum> ListMergePathChanges(uint32_t nSrcStreamID, uint32_t nDstStreamID,
                                                                   uint32_t nState);
  // The same lists for many rules, in the rules' order: each entry the
  // rule's list, or empty where the server refuses that rule (a source the
  // user may not read, a stream of another repository). One request holds
  // as many lists as fit one answer; a list longer than that, or a single
  // rule, comes alone as above. False, with no list, from a server that does not know the call:
  // the caller then asks rule by rule.
  bool ListMergePathChangesOfRules(const std::vector<TMergePath>& aRules, uint32_t nState,
                                   std::vector<VRW::TObjectInvokeRef<CMergePathChangeEnum>>& aLists);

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
    METHOD_ENUM_MERGE_PATH_CHANGES = 171,
    METHOD_LIST_RULES_PATH_CHANGES = 174
  };

  // --- a stream's own access lists, as its property sheet writes them ---
  // Its user and group IDs with their masks (bit 0x1 a group), for its
  // files or for the stream itself; empty arrays make it inherit from its
  // holding folders again. 0 done, 4 without the permissions right in the
  // list concerned, another status for a refusal or failure.
  unsigned char SetFilePermissions(uint32_t nStreamID, const VCM::CArray<unsigned int>& aIDs,
                                   const VCM::CArray<unsigned int>& aRights);
  unsigned char SetStreamPermissions(uint32_t nStreamID, const VCM::CArray<unsigned int>& aIDs,
                                     const VCM::CArray<unsigned int>& aRights);
  // Whether the stream's effective list (of its files, or of the stream)
  // grants the current user the right; false when the server cannot say.
  bool HaveFolderPermission(VDB::TPermission permission, uint32_t nStreamID);
  bool HaveStreamPermission(VDB::TPermission permission, uint32_t nStreamID);
  // The submitted changeset of that reference number, else of that
  // number, alone (a text keeps it only when it holds the text); empty
  // when the server refuses.
  VRW::TObjectInvokeRef<CChangeEnum> EnumSubmittedChange(uint32_t nRefNo, uint32_t nNumber, const VCM::CString& strText);
  // The changesets that took in the submitted changeset of that reference
  // number, and those that took them in, as a tree below it
  // (VROReposViewChangeLinks.cpp); their streams' paths are the set's to
  // resolve. True, out emptied, when the server could not answer: a
  // changeset it does not know, a refusal or a lost connection. False with
  // the answer in out, which is empty for a changeset no merge took in.
  bool GetChangeLinkIntegs(uint32_t nRefNo, VDB::CChangeIntegrations& out);

  enum : uint32_t
  {
    SUBMITTED_ONE = 5
  };
  enum : uint16_t
  {
    METHOD_GET_CHANGE_LINK_INTEGS = 238
  };
  enum : uint16_t
  {
    METHOD_UPDATE_STREAM = 180,
    METHOD_SET_STREAM_ACCESS_LIST = 181,
    METHOD_HAVE_STREAM_ACCESS = 182
  };
  enum : uint32_t
  {
    ACCESS_LIST_FILES = 0,
    ACCESS_LIST_STREAM = 1
  };

  // --- stream snapshots compared (VROReposViewSnapshots.cpp) ---
  // A new file-hash enumeration of the server's; empty when it refuses.
  // Release it when done.
  VRW::TObjectInvokeRef<CFileHashEnum> GetFileHashEnum();
  // The ID of the stream's folder at the path (from the stream's root;
  // empty: the root); false for a path that names no folder (a file, or
  // nothing). nStreamID is the stream searched, left as it is.
  bool GetFolderIDFromPath(uint32_t& nStreamID, const VCM::CFilePath& path, uint32_t& nFolderID);
  // The project item whose stream's path is the text ("/demo/demo_dev");
  // a record that is not IsOk when none is.
  bool GetStreamDataFromPath(const VCM::CString& strPath, TStreamData& item);

  // The server's annotation object of this view, made by the first call
  // and kept while the view lives; null when the server makes none.
  CAnnotateState* GetAnnotateState();

  enum : uint16_t
  {
    METHOD_GET_FILE_HASH_ENUM = 72,
    METHOD_GET_ANNOTATE_STATE = 199
  };

private:
  // One request for the lists of the rules after those in aLists, whose
  // answered lists it appends; false when refused or undecodable.
  bool AskMergePathChangesOfRules(const std::vector<TMergePath>& aRules, uint32_t nState,
                                  std::vector<VRW::TObjectInvokeRef<CMergePathChangeEnum>>& aLists);
  // A project-item enumeration of the method, knowing this view.
  VRW::TObjectInvokeRef<CStreamDataEnum> ProjectItems(uint16_t nMethod, VCM::CBuffer& arguments);
  unsigned char SetItemPermissions(uint16_t nMethod, uint32_t nItemID, uint32_t nStreamID,
                                   const VCM::CFilePath& path, const VCM::CArray<unsigned int>& aIDs,
                                   const VCM::CArray<unsigned int>& aRights);
  unsigned char SetStreamAccessList(uint32_t nKind, uint32_t nStreamID, const VCM::CArray<unsigned int>& aIDs,
                                    const VCM::CArray<unsigned int>& aRights);
  bool HaveStreamAccess(uint32_t nKind, VDB::TPermission permission, uint32_t nStreamID);

  VRW::TObjectInvokeRef<CStreamEnum> m_tStreamEnum;
  uint32_t m_nConnectionID = 0;
  uint32_t m_nReposID = 0;
  CReposViewProxy* m_pViewProxy = nullptr;
  VRW::TObjectInvokeRef<CAnnotateState> m_tAnnotateState;
  VRW::TObjectInvokeRef<CMIMEEnum> m_tMIMEEnum;
  // The store's stamp of the user issues last taken into the local table,
  // and the filter they were asked with.
  std::string m_strIssueStamp;
  std::string m_strIssueStampFilter;
};

} // namespace VRO
} // namespace KOLVEX
