#pragma once
// The client options store. Each object reads the options file when it is
// made, so a fresh object always sees the latest saved values; the objects
// of one thread share one parse while the file has not changed since. The file lies
// in the application data directory; reading never creates it, and a
// missing directory or file gives the defaults. docs/options.md lists the
// keys.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMIdentity.h"
#include "VCMString.h"
#include "VROChangeColours.h"
#include "VROCompareFonts.h"
#include "VROFont.h"

#include <cstdint>
#include <memory>

class wxFileConfig;

namespace KOLVEX {
namespace VRO {

class COptionsConfig
{
public:
  // The kinds of window the user may have open floating by default, one
  // check box each on the windows page of the options. No window kind asks
  // for FLOAT_MERGE; FLOAT_NONE is that of every kind that never floats by
  // default.
  enum TFloatingWnd : int32_t
  {
    FLOAT_CHANGESET = 0,
    FLOAT_EDITOR = 1,
    FLOAT_DIFF = 2,
    FLOAT_MERGE = 3,
    FLOAT_HISTORY = 4,
    FLOAT_ANNOTATE = 5,
    FLOAT_ISSUE = 6,
    FLOAT_REPORT = 7,
    FLOAT_COMPARE = 8,
    FLOAT_COMPONENTS = 9,
    FLOAT_NONE = 11
  };

  COptionsConfig();
  ~COptionsConfig();
  COptionsConfig(const COptionsConfig&) = delete;
  COptionsConfig& operator=(const COptionsConfig&) = delete;

  bool NoMethodCallTimeout() const { return ReadFlag(L"/Connection/NoMethodCallTimeout"); }
  bool IgnoreProxyReferrals() const { return ReadFlag(L"/Connection/IgnoreProxyReferrals"); }
  bool ShowGroupsInMyIssues() const { return ReadFlag(L"/Issues/ShowGroupsInMyIssues"); }
  bool NoBackgroundSync() const { return ReadFlag(L"/Workspace/NoBackgroundSync"); }
  // Whether a stream folder's list shows its deleted folders and files too.
  bool ShowDeletedMappingItems() const { return ReadFlag(L"/Workspace/ShowDeletedMappingItems"); }
  void SetShowDeletedMappingItems(bool b) { WriteFlag(L"/Workspace/ShowDeletedMappingItems", b); }
  // Whether the changeset window starts with every item ticked when it was
  // not told which ones to tick.
  bool CheckItemsInChangesetDlg() const { return ReadFlag(L"/Workspace/CheckItemsInChangesetDlg", true); }
  void SetCheckItemsInChangesetDlg(bool b) { WriteFlag(L"/Workspace/CheckItemsInChangesetDlg", b); }
  // How a file not under source control is judged text or binary: all of
  // its bytes or only its first ones, and the share of control bytes in
  // percent (1 to 100) beyond which it is binary.
  bool ReadEntireFileOnAdd() const { return ReadFlag(L"/Workspace/ReadEntireFileOnAdd"); }
  void SetReadEntireFileOnAdd(bool b) { WriteFlag(L"/Workspace/ReadEntireFileOnAdd", b); }
  int FileAddBinaryTolerance() const;
  void SetFileAddBinaryTolerance(unsigned int nTolerance);
  // Whether the workspace monitor connects on its own (off until set).
  bool GetWSMonAutoConnect() const { return ReadFlag(L"/Workspace/MonitorAutoConnect"); }
  void SetWSMonAutoConnect(bool b) { WriteFlag(L"/Workspace/MonitorAutoConnect", b); }
  // The folder of the workspace databases kept in the home folder:
  // $HOME/.kolvex/workspaces until set.
  VCM::CString GetBaseDatabaseDir() const;
  void SetBaseDatabaseDir(const VCM::CString& strDir);
  // The two submit settings of the source-code-control integration.
  bool ShouldSubmitFromSCC() const { return ReadFlag(L"/SCC/SubmitFromSCC"); }
  void SetSubmitFromSCC(bool b) { WriteFlag(L"/SCC/SubmitFromSCC", b); }
  bool ShouldSubmitFromSCCDelete() const { return ReadFlag(L"/SCC/SubmitFromSCCDelete"); }
  void SetSubmitFromSCCDelete(bool b) { WriteFlag(L"/SCC/SubmitFromSCCDelete", b); }
  // Whether the lists of submitted changesets, issues, events and file
  // sync messages fetch every item (the default) or only as many as their
  // count (100 until set).
  bool IsFetchAllChangesets() const { return ReadFlag(L"/Fetch/FetchAllChangesets", true); }
  void SetFetchAllChangesets(bool b) { WriteFlag(L"/Fetch/FetchAllChangesets", b); }
  bool IsFetchAllIssues() const { return ReadFlag(L"/Fetch/FetchAllIssues", true); }
  void SetFetchAllIssues(bool b) { WriteFlag(L"/Fetch/FetchAllIssues", b); }
  bool IsFetchAllEvents() const { return ReadFlag(L"/Fetch/FetchAllEvents", true); }
  void SetFetchAllEvents(bool b) { WriteFlag(L"/Fetch/FetchAllEvents", b); }
  bool IsFetchAllMessages() const { return ReadFlag(L"/Fetch/FetchAllMessages", true); }
  void SetFetchAllMessages(bool b) { WriteFlag(L"/Fetch/FetchAllMessages", b); }
  uint32_t FetchChangesetCount() const { return ReadCount(L"/Fetch/ChangesetCount"); }
  void SetFetchChangesetCount(unsigned int n) { WriteNumber(L"/Fetch/ChangesetCount", static_cast<long>(n)); }
  uint32_t FetchIssueCount() const { return ReadCount(L"/Fetch/IssueCount"); }
  void SetFetchIssueCount(unsigned int n) { WriteNumber(L"/Fetch/IssueCount", static_cast<long>(n)); }
  uint32_t FetchEventCount() const { return ReadCount(L"/Fetch/EventCount"); }
  void SetFetchEventCount(unsigned int n) { WriteNumber(L"/Fetch/EventCount", static_cast<long>(n)); }
  uint32_t FetchMessageCount() const { return ReadCount(L"/Fetch/MessageCount"); }
  void SetFetchMessageCount(unsigned int n) { WriteNumber(L"/Fetch/MessageCount", static_cast<long>(n)); }

  void SetNoMethodCallTimeout(bool b) { WriteFlag(L"/Connection/NoMethodCallTimeout", b); }
  void SetIgnoreProxyReferrals(bool b) { WriteFlag(L"/Connection/IgnoreProxyReferrals", b); }
  void SetShowGroupsInMyIssues(bool b) { WriteFlag(L"/Issues/ShowGroupsInMyIssues", b); }
  void SetNoBackgroundSync(bool b) { WriteFlag(L"/Workspace/NoBackgroundSync", b); }
  // What the last workspace deletion chose: its local files deleted too,
  // and the empty folders above them.
  bool GetDeleteWSFiles() const { return ReadFlag(L"/Workspace/DeleteWSFiles"); }
  bool GetDeleteWSParentFolders() const { return ReadFlag(L"/Workspace/DeleteWSParentFolders"); }
  void SetDeleteWSFiles(bool b) { WriteFlag(L"/Workspace/DeleteWSFiles", b); }
  void SetDeleteWSParentFolders(bool b) { WriteFlag(L"/Workspace/DeleteWSParentFolders", b); }
  // Whether an update to latest first shows what it brings from other
  // workspaces; on until the user switches it off.
  bool GetUpdatePreviews() const { return !ReadFlag(L"/Workspace/NoUpdatePreviews"); }
  void SetUpdatePreviews(bool b) { WriteFlag(L"/Workspace/NoUpdatePreviews", !b); }
  // Integration: whether an update or integration tries to merge
  // conflicting changes by itself, and whether an integration puts what it
  // takes in into a new local changeset.
  bool GetAutoMerge() const { return ReadFlag(L"/Integration/AutoMerge"); }
  bool GetCreateNewChangeset() const { return ReadFlag(L"/Integration/CreateNewChangeset"); }
  void SetAutoMerge(bool b) { WriteFlag(L"/Integration/AutoMerge", b); }
  void SetCreateNewChangeset(bool b) { WriteFlag(L"/Integration/CreateNewChangeset", b); }
  // Merges: whether a merge keeps the merged changesets' descriptions as
  // its own (on until switched off), and whether the merge rules lists
  // show the rules of streams the user may not read too (off until set).
  bool GetKeepMergeChangesetDescription() const { return ReadFlag(L"/Merge/KeepChangesetDescription", true); }
  void SetKeepMergeChangesetDescription(bool b) { WriteFlag(L"/Merge/KeepChangesetDescription", b); }
  bool ShowUnavailableMergePaths() const { return ReadFlag(L"/Merge/ShowUnavailableMergePaths"); }
  void SetShowUnavailableMergePaths(bool b) { WriteFlag(L"/Merge/ShowUnavailableMergePaths", b); }
  // Whether a workspace change first offers to activate issues; on until
  // the user cancels the offer.
  // Whether a workspace's root shows its number of changed items; on
  // until switched off.
  bool ShowChangesCountInWS() const { return ReadFlag(L"/Workspace/ShowChangesCountInWS", true); }
  void SetShowChangesCountInWS(bool b) { WriteFlag(L"/Workspace/ShowChangesCountInWS", b); }
  bool PromptActiveIssueCreate() const { return !ReadFlag(L"/Issues/NoPromptActiveIssueCreate"); }
  void SetPromptActiveIssueCreate(bool b) { WriteFlag(L"/Issues/NoPromptActiveIssueCreate", !b); }

  // What a new workspace starts from (VROOptionsConfigWorkspace.cpp).
  bool DownloadHistoricData() const { return ReadFlag(L"/Workspace/DownloadHistoricData"); }
  void SetDownloadHistoricData(bool b) { WriteFlag(L"/Workspace/DownloadHistoricData", b); }
  int GetDefaultLineEnding() const { return static_cast<int>(ReadNumber(L"/Workspace/DefaultLineEnding", 1)); }
  void SetDefaultLineEnding(int n) { WriteNumber(L"/Workspace/DefaultLineEnding", n); }
  bool GetStoreWorkspaceInHomeDir() const { return ReadFlag(L"/Workspace/StoreWorkspaceInHomeDir"); }
  void SetStoreWorkspaceInHomeDir(bool b) { WriteFlag(L"/Workspace/StoreWorkspaceInHomeDir", b); }
  bool GetMakeCheckInReadOnly() const { return ReadFlag(L"/Workspace/MakeCheckInReadOnly", true); }
  void SetMakeCheckInReadOnly(bool b) { WriteFlag(L"/Workspace/MakeCheckInReadOnly", b); }
  bool GetMonitorWorkspaces() const { return ReadFlag(L"/Workspace/MonitorWorkspaces"); }
  void SetMonitorWorkspaces(bool b) { WriteFlag(L"/Workspace/MonitorWorkspaces", b); }
  bool ShowInternalOperations() const { return ReadFlag(L"/Client/ShowInternalOperations"); }
  void SetShowInternalOperations(bool b) { WriteFlag(L"/Client/ShowInternalOperations", b); }
  // The folder new workspaces are proposed in: $HOME/kolvex-workspaces
  // until set; a stored empty text (the home folder) answers as it stands.
  VCM::CString GetDefaultWorkspaceDir() const;
  void SetDefaultWorkspaceDir(const VCM::CString& strDir);
  // The stream the last workspace of that registration and repository was
  // made of (0: none); CWorkspaceEnum::AddWorkspace sets it.
  uint32_t GetLastCreatedWorkspaceStream(uint32_t nServerRegistrationID, uint32_t nReposID) const;
  void SetLastCreatedWorkspaceStream(uint32_t nServerRegistrationID, uint32_t nReposID, uint32_t nStreamID);
  // The sections of My Tasks: whether each is shown (the answer) and how
  // many rows it lists (count); with bZeroWhenHidden a hidden section
  // lists 0.
  bool GetMyTasksWorkingTasks(int& nCount, bool bZeroWhenHidden) const
  {
    return ReadMyTasks(L"WorkingTasks", nCount, bZeroWhenHidden);
  }
  bool GetMyTasksAssignedTasks(int& nCount, bool bZeroWhenHidden) const
  {
    return ReadMyTasks(L"AssignedTasks", nCount, bZeroWhenHidden);
  }
  bool GetMyTasksGroupTasks(int& nCount, bool bZeroWhenHidden) const
  {
    return ReadMyTasks(L"GroupTasks", nCount, bZeroWhenHidden);
  }
  bool GetMyTasksUpdateConflicts(int& nCount, bool bZeroWhenHidden) const
  {
    return ReadMyTasks(L"UpdateConflicts", nCount, bZeroWhenHidden);
  }
  bool GetMyTasksPendingFeatures(int& nCount, bool bZeroWhenHidden) const
  {
    return ReadMyTasks(L"PendingFeatures", nCount, bZeroWhenHidden);
  }
  bool GetMyTasksPendingChanges(int& nCount, bool bZeroWhenHidden) const
  {
    return ReadMyTasks(L"PendingChanges", nCount, bZeroWhenHidden);
  }
  void SetMyTasksWorkingTasks(bool bShown, int nCount) { WriteMyTasks(L"WorkingTasks", bShown, nCount); }
  void SetMyTasksAssignedTasks(bool bShown, int nCount) { WriteMyTasks(L"AssignedTasks", bShown, nCount); }
  void SetMyTasksGroupTasks(bool bShown, int nCount) { WriteMyTasks(L"GroupTasks", bShown, nCount); }
  void SetMyTasksUpdateConflicts(bool bShown, int nCount) { WriteMyTasks(L"UpdateConflicts", bShown, nCount); }
  void SetMyTasksPendingFeatures(bool bShown, int nCount) { WriteMyTasks(L"PendingFeatures", bShown, nCount); }
  void SetMyTasksPendingChanges(bool bShown, int nCount) { WriteMyTasks(L"PendingChanges", bShown, nCount); }
  // Whether the changeset lists fetch every changeset (on by default) or
  // only the newest FetchChangeCount() (500 by default; a value below 1
  // reads as 500).
  bool IsFetchAllChanges() const { return ReadFlag(L"/Changesets/FetchAllChanges", true); }
  void SetFetchAllChanges(bool b) { WriteFlag(L"/Changesets/FetchAllChanges", b); }
  uint32_t FetchChangeCount() const;
  void SetFetchChangeCount(uint32_t nCount);

  // Whether the user opens that kind of window floating by default (the
  // check boxes of the options' windows page); false until set, and always
  // false for a kind without a check box, whose setter does nothing.
  bool FloatWindowByDefault(TFloatingWnd nKind) const;
  void SetFloatWindowByDefault(TFloatingWnd nKind, bool bFloat);

  // The trace types the core writes (CDebugTrace); 0 by default.
  uint32_t GetTraceMask() const;
  void SetTraceMask(uint32_t nMask);
  // The server (its connection ID) and the repository last worked in; 0
  // and 0 when none is stored.
  void GetPspLastRepository(unsigned int& nServerID, unsigned int& nReposID) const;
  void SetPspLastRepository(unsigned int nServerID, unsigned int nReposID);
  // 0 classic, 1 light, 2 dark; any other stored value reads as 0.
  int GetGUITheme() const;
  void SetGUITheme(int nTheme);

  // The colours that mark files by change state, as colour texts ("#RRGGBB"
  // or a colour name): false asks for the colour in effect under the stored
  // scheme, true for the stored custom colour (the Default scheme's while
  // none is stored).
  VCM::CString GetBeingChangedColour(bool bDefault) const;
  VCM::CString GetBeingChangedByOthersColour(bool bDefault) const;
  VCM::CString GetLockedByOthersColour(bool bDefault) const;
  VCM::CString GetConflictColour(bool bDefault) const;
  VCM::CString GetOutOfDateColour(bool bDefault) const;
  // The scheme of those colours: 1 (Default) until set, but 0 (Custom) for
  // an options file that holds colours and no scheme, so that colours set
  // by hand keep; any other stored value reads as 1.
  TChangeColourScheme GetChangeColourScheme() const;
  void SetChangeColourScheme(TChangeColourScheme nScheme);
  // Stores the five custom colours as "#RRGGBB".
  void SetChangeColours(const TChangeColours& tColours);

  // The texts of the find dialogs, newest first, at most twenty; the
  // first empty entry ends the list. Storing skips empty texts and drops
  // the keys of entries no longer held.
  void GetFindHistory(VCM::CArray<VCM::CString>& arrHistory) const;
  void SetFindHistory(const VCM::CArray<VCM::CString>& arrHistory);
  // A find dialog hides after each search; it starts from the view's
  // selected text.
  bool HideOnFind() const { return ReadFlag(L"/Find/HideOnFind"); }
  bool FindSelected() const { return ReadFlag(L"/Find/FindSelected"); }
  void SetHideOnFind(bool b) { WriteFlag(L"/Find/HideOnFind", b); }
  void SetFindSelected(bool b) { WriteFlag(L"/Find/FindSelected", b); }
  static constexpr int FIND_HISTORY_SIZE = 20;

  // The text editor's font, one for text files and one for binary files
  // shown as a dump: false when none is stored for the kind (the record
  // then stays as it was). Whether editors show line numbers (false until
  // set); one choice for every editor.
  bool GetEditorFont(bool bBinary, CFont& font) const;
  void SetEditorFont(bool bBinary, const CFont& font);
  bool GetShowLineNumbersInEditor() const { return ReadFlag(L"/Editor/ShowLineNumbers"); }
  void SetShowLineNumbersInEditor(bool b) { WriteFlag(L"/Editor/ShowLineNumbers", b); }

  // The login digest of the evaluation account, as the options file keeps
  // it (40 hex digits); all zero, which no server accepts, when it is unset
  // or malformed. The client never writes it.
  VCM::CIdentity::TBytes GetEvaluationPassword() const;
  // The loopback ports the server search tries, in the order given; "2010"
  // by default, an empty value for none. Entries that are not ports are
  // skipped.
  VCM::CArray<int> GetFinderPorts() const;

  // --- consistency-check filters ---
  // The include (bInclude) or exclude patterns of the workspace of that
  // ID, in order; ALL_WORKSPACES for those that belong to no workspace.
  // Each is stored as its GeneratePath() text; an empty one is never
  // stored, and a stored text that is no path is skipped on reading.
  static constexpr unsigned int ALL_WORKSPACES = 0xFFFFFFFFu;
  void GetConsistencyFilters(unsigned int nWorkspaceID, bool bInclude, VCM::CArray<VCM::CFilePath>& aPatterns) const;
  void SetConsistencyFilters(unsigned int nWorkspaceID, bool bInclude, const VCM::CArray<VCM::CFilePath>& aPatterns);
  // Named filter sets, one collection of include and one of exclude sets,
  // shared by every workspace; names compare exactly. Adding replaces a
  // set of that name (in its place) and stores nothing for an empty name.
  void AddFilterSet(bool bInclude, const VCM::CString& strName, const VCM::CArray<VCM::CFilePath>& aFilters);
  // Empty for an unknown name.
  void GetFilterSet(bool bInclude, const VCM::CString& strName, VCM::CArray<VCM::CFilePath>& aFilters) const;
  // Names and, at the same index, the set's patterns joined by ", ", in
  // stored order.
  void GetFilterSets(bool bInclude, VCM::CArray<VCM::CString>& aNames, VCM::CArray<VCM::CString>& aTexts) const;
  void DeleteFilterSet(bool bInclude, const VCM::CString& strName);
  bool HasFilterSet(bool bInclude, const VCM::CString& strName) const;
  // The text split at "," and ";", each piece trimmed; empty pieces and
  // pieces that are no path are left out. Nothing for an unknown name.
  void UpdateFilterSet(bool bInclude, const VCM::CString& strName, const VCM::CString& strText);
  // The pieces of a text of patterns split at any of the delimiters, blanks
  // and tabs around each trimmed, empty ones dropped.
  static VCM::CArray<VCM::CString> SplitFilterText(const wxString& strText, const wchar_t* pszDelimiters);
  // The kinds the consistency check looks for: 1 new, 2 edited, 4 missing,
  // 8 unchanged, 16 read-only and 32 writable files; 64 set when the check
  // is not forced. New, edited and missing files, forced, until one is
  // stored.
  unsigned int GetConsistencyCheckFlags() const;
  void SetConsistencyCheckFlags(unsigned int nFlags);
  // The pages of the consistency wizard that remember a choice, and the
  // choices: the missing-files page's 0 fetches the missing files again
  // (the default, which deletes nothing), 1 marks them deleted.
  enum TConsistencyWizPage : int
  {
    CONSISTENCY_WIZ_PAGE_MISSING = 1
  };
  enum TConsistencyWizResOpt : int
  {
    CONSISTENCY_MISSING_GET = 0,
    CONSISTENCY_MISSING_DELETE = 1
  };
  // A page without a remembered choice answers 0 and stores nothing.
  int GetConsistencyWizResOpt(TConsistencyWizPage nPage) const;
  void SetConsistencyWizResOpt(TConsistencyWizPage nPage, int nValue);
  // Whether a submit first checks the workspace's consistency.
  bool GetAutoCheckConsistency() const { return ReadFlag(L"/Consistency/AutoCheck"); }
  void SetAutoCheckConsistency(bool b) { WriteFlag(L"/Consistency/AutoCheck", b); }
  // Whether a submit first offers to revert the changeset's files that
  // hold no change.
  bool GetRevertUnchanged() const { return ReadFlag(L"/Submit/RevertUnchanged"); }
  void SetRevertUnchanged(bool b) { WriteFlag(L"/Submit/RevertUnchanged", b); }
  // Whether a submit from the changeset window first brings the workspace
  // to the stream's head, and afterwards offers the update once more.
  bool GetPreSubmitUpdate() const { return ReadFlag(L"/Submit/PreSubmitUpdate"); }
  void SetPreSubmitUpdate(bool b) { WriteFlag(L"/Submit/PreSubmitUpdate", b); }
  bool GetPostSubmitUpdate() const { return ReadFlag(L"/Submit/PostSubmitUpdate"); }
  void SetPostSubmitUpdate(bool b) { WriteFlag(L"/Submit/PostSubmitUpdate", b); }

  // --- stream comparer ---
  // Whether a comparison starts as soon as one side is named (true until
  // set). The list options: 1 matching, 2 changed, 4 new on the left, 8
  // new on the right items listed (15 until set). The font scheme: 0 the
  // stored custom styles, 1 "Default" (until set), 2 "Classic", 3 "Gray".
  // Each setter answers whether the file took the value.
  bool GetCompareAutoLoad() const { return ReadFlag(L"/Compare/AutoLoad", true); }
  bool SetCompareAutoLoad(bool b);
  int GetCompareListOptions() const;
  bool SetCompareListOptions(int nOptions);
  int GetCompareFontsScheme() const;
  bool SetCompareFontsScheme(int nScheme);
  // The styles the stored scheme shows: a built-in scheme's colours with
  // the font values given (the caller's GUI font); the custom styles as
  // stored, false when none are (fonts then stay as they were).
  bool GetCompareFonts(TCompareFonts& fonts, int nStyle, int nWeight, const VCM::CString& strFace,
                       bool bUnderline) const;
  bool SetCompareFonts(const TCompareFonts& fonts);

  // Twenty random bytes made once per installation and kept in the options
  // file; processes sharing the file agree on them.
  static VCM::CIdentity GetInstallationIdentity();

  // The application data directory (VCM::GetAppDataDir), created with mode
  // 0750 when missing; empty when there is no home to put it in.
  static VCM::CString GetDataDir();
  // Empty when there is no application data directory.
  static VCM::CString GetOptionsPath();

  // How often this process saved the options file: a reader that keeps a
  // value read from it reads again once this changed.
  static unsigned int GetSaveCount();

  // The options file for the other stores kept in it; saving makes the
  // directory and keeps the file private, as the options' own writes do.
  static std::unique_ptr<wxFileConfig> OpenFile();
  // False when the file could not be written.
  static bool SaveFile(wxFileConfig& config);

private:
  bool ReadFlag(const wchar_t* pszKey, bool bDefault = false) const;
  long ReadNumber(const wchar_t* pszKey, long nDefault = 0) const;
  // A fetch count: 100 until set, a stored value below 0 reading as 100.
  uint32_t ReadCount(const wchar_t* pszKey) const;
  bool ReadMyTasks(const wchar_t* pszSection, int& nCount, bool bZeroWhenHidden) const;
  void WriteMyTasks(const wchar_t* pszSection, bool bShown, int nCount);
  // The colour of that state (its index in TChangeColours' order).
  VCM::CString ReadColour(int nState, bool bCustom) const;
  void WriteFlag(const wchar_t* pszKey, bool bValue);
  void WriteNumber(const wchar_t* pszKey, long nValue);
  void Save();
  // Save, answering whether the file took the values.
  bool Store();

  std::shared_ptr<wxFileConfig> m_pConfig;
};

} // namespace VRO
} // namespace KOLVEX
