#pragma once
// Base of every object the client shows in trees, lists and tabs. Nodes
// belong to their node factories; everyone else holds them through handles.
// Every operation has a neutral answer here, so that a node class only adds
// what differs.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"

#include <wx/object.h>

#include <cstdint>

class wxColour;

namespace KOLVEX {

namespace VCM {
class CBuffer;
} // namespace VCM

namespace VRM {
class CConnectionProxyBase;
} // namespace VRM

namespace VWX {

class CCommonMenu;
class CFilterObject;
class CFrame;
class CNodeFactory;
class IWndDetail;
enum EImageId : int32_t;

// The id the next node takes; ids are never reused while the process runs.
extern uint32_t s_tNextNodeID;

// The number of each node class; several stream-type items share one. No
// node is ever made with NODE_TYPE_NONE: it is the type of an empty handle.
enum TNodeType : int32_t
{
  NODE_TYPE_ROOT = 0,
  NODE_TYPE_CONNECTION = 1,
  NODE_TYPE_CONNECTING = 2,
  NODE_TYPE_GROUPS = 3,
  NODE_TYPE_GROUP = 4,
  NODE_TYPE_USERS = 5,
  NODE_TYPE_USER = 6,
  NODE_TYPE_USERS_AND_GROUPS = 7,
  NODE_TYPE_REPOSITORY = 8,
  NODE_TYPE_MAPPING_FILE = 10,
  NODE_TYPE_MAPPING_FOLDER = 11,
  NODE_TYPE_MAPPING_CLIENT_FILE = 12,
  NODE_TYPE_MAPPING_CLIENT_FOLDER = 13,
  NODE_TYPE_MAPPING_DEL_FILE = 14,
  NODE_TYPE_MAPPING_DEL_FOLDER = 15,
  NODE_TYPE_MY_CHANGESETS = 16,
  NODE_TYPE_ARCHIVED_CHANGESETS = 17,
  NODE_TYPE_ARCHIVED_CHANGESETS_ALL = 18,
  NODE_TYPE_INTEG_CHANGESETS = 19,
  NODE_TYPE_PENDING_CHANGESETS = 20,
  NODE_TYPE_ANNOTATE_HISTORY = 21,
  NODE_TYPE_STREAMS = 22,
  NODE_TYPE_STREAM_HIERARCHY = 23,
  NODE_TYPE_STREAM_COMPARE = 24,
  NODE_TYPE_STREAM = 25,
  NODE_TYPE_STREAM_PLACEHOLDER = 26,
  NODE_TYPE_STREAM_FILE = 27,
  NODE_TYPE_STREAM_DEL_FILE = 28,
  NODE_TYPE_STREAM_FILE_HISTORY = 29,
  NODE_TYPE_WS_FILE_HISTORY = 30,
  NODE_TYPE_WS_CHANGESET_DLG = 31,
  NODE_TYPE_STREAM_CHANGESET_DLG = 32,
  NODE_TYPE_REVIEW_CHANGESET_DLG = 33,
  NODE_TYPE_VIEW_SHELVESET_CHANGESET_DLG = 34,
  NODE_TYPE_STREAM_FOLDER = 35,
  NODE_TYPE_STREAM_DEL_FOLDER = 36,
  NODE_TYPE_CHANGESET = 37,
  NODE_TYPE_CURRENT_CHANGESET = 38,
  NODE_TYPE_INTEG_CHANGESET = 39,
  NODE_TYPE_PENDING_CHANGESET = 40,
  NODE_TYPE_CHANGESET_ITEM = 41,
  NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM = 42,
  NODE_TYPE_CURRENT_CHANGESET_DEL_FILE_ITEM = 43,
  NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM = 44,
  NODE_TYPE_CURRENT_CHANGESET_DEL_FOLDER_ITEM = 45,
  NODE_TYPE_INTEG_CHANGESET_ITEM = 46,
  NODE_TYPE_PENDING_CHANGESET_ITEM = 47,
  NODE_TYPE_ISSUE_ADMIN = 48,
  NODE_TYPE_ISSUE_ADMIN_TYPE = 49,
  NODE_TYPE_ISSUE_ADMIN_FIELDS = 50,
  NODE_TYPE_ISSUE_ADMIN_STATES = 51,
  NODE_TYPE_ISSUE_ADMIN_ACTIONS = 52,
  NODE_TYPE_ISSUE_ADMIN_STM = 53,
  NODE_TYPE_ISSUE_ADMIN_FORM_EDITOR = 54,
  NODE_TYPE_ISSUE_ADMIN_FIELD = 55,
  NODE_TYPE_ISSUE_ADMIN_STATE = 56,
  NODE_TYPE_ISSUE_ADMIN_ACTION = 57,
  NODE_TYPE_ISSUE_VIEWS = 58,
  NODE_TYPE_ISSUE_VIEW = 59,
  NODE_TYPE_ISSUE_VIEW_FOLDER = 60,
  NODE_TYPE_ISSUE_FIND_RESULT = 61,
  NODE_TYPE_ISSUE = 62,
  NODE_TYPE_ISSUE_FILE = 63,
  NODE_TYPE_ISSUE_FILES = 64,
  NODE_TYPE_MY_ISSUE = 65,
  NODE_TYPE_MY_ISSUES = 66,
  NODE_TYPE_ACTIVE_ISSUES = 67,
  NODE_TYPE_WORKSPACE_CHANGES = 68,
  NODE_TYPE_WORKSPACE_ISSUES = 69,
  NODE_TYPE_CHANGESET_MY_TASKS = 70,
  NODE_TYPE_CHANGESET_LINKED_TASKS = 71,
  NODE_TYPE_EVENT_LOG = 72,
  NODE_TYPE_EVENT = 73,
  NODE_TYPE_POLICY_SETS = 74,
  NODE_TYPE_POLICY_SET = 75,
  NODE_TYPE_MIME_ADMIN = 76,
  NODE_TYPE_MIME = 77,
  NODE_TYPE_SCRIPTS = 80,
  NODE_TYPE_SCRIPT = 81,
  NODE_TYPE_REPOS_SCRIPTS = 82,
  NODE_TYPE_REPOS_SCRIPT = 83,
  NODE_TYPE_REVIEW_CHANGESETS = 86,
  NODE_TYPE_REVIEW_CHANGESET = 87,
  NODE_TYPE_REVIEW_CHANGESET_ITEM = 88,
  NODE_TYPE_MY_REVIEWS = 89,
  NODE_TYPE_MY_REVIEW = 90,
  NODE_TYPE_REPORTS = 93,
  NODE_TYPE_REPORT = 94,
  NODE_TYPE_REPORT_FOLDER = 95,
  NODE_TYPE_MERGE_CHANGESETS = 96,
  NODE_TYPE_SLOW_MERGE_CHANGESET = 97,
  NODE_TYPE_UNSHELVE_CHANGESETS = 98,
  NODE_TYPE_UNSHELVE_STREAMS = 99,
  NODE_TYPE_MERGE_ISSUES = 100,
  NODE_TYPE_SERVER_CURRENT_CHANGESETS = 101,
  NODE_TYPE_SERVER_CURRENT_CHANGESET = 102,
  NODE_TYPE_SERVER_CURRENT_CHANGESET_ITEM = 103,
  NODE_TYPE_SHELVE_CHANGESETS = 104,
  NODE_TYPE_SHELVE_CHANGESET = 105,
  NODE_TYPE_SHELVE_CHANGESET_ITEM = 106,
  NODE_TYPE_CONSISTENCY_RESULTS = 107,
  NODE_TYPE_CONSISTENCY_RESULT_FILE = 108,
  NODE_TYPE_CONSISTENCY_RESULT_FOLDER = 109,
  NODE_TYPE_CONSISTENCY_RENAMED_RESULTS = 110,
  NODE_TYPE_CONSISTENCY_RESULT_RENAMED_FILE = 111,
  NODE_TYPE_MY_WORKSPACES = 112,
  NODE_TYPE_MY_REVIEWS_ROOT = 113,
  NODE_TYPE_MY_SHELVESETS = 114,
  NODE_TYPE_MY_SHELVESET = 115,
  NODE_TYPE_FILE_HISTORY_REV = 117,
  NODE_TYPE_FILE_HISTORY_PARENT_STREAM = 118,
  NODE_TYPE_FILE_HISTORY_CHILD_STREAM = 119,
  NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV = 120,
  NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV = 121,
  NODE_TYPE_ISSUES = 122,
  NODE_TYPE_COMPONENTS = 123,
  NODE_TYPE_MANAGE_COMPONENTS = 124,
  NODE_TYPE_COMPONENT = 125,
  NODE_TYPE_LINKED_COMPONENT = 126,
  NODE_TYPE_LINKED_FOLDERS_COMPONENT = 127,
  NODE_TYPE_LINKED_FOLDER_COMPONENT = 128,
  NODE_TYPE_NAV_ROOT = 129,
  NODE_TYPE_NAV_CONNECTION = 130,
  NODE_TYPE_NAV_REPOS = 131,
  NODE_TYPE_NAV_WORKSPACES = 132,
  NODE_TYPE_NAV_WORKSPACE = 133,
  NODE_TYPE_MERGE_PATHS = 134,
  NODE_TYPE_MERGE_PATH = 135,
  NODE_TYPE_COMPONENTS_ADMIN = 136,
  NODE_TYPE_MERGE_PATH_MERGED_CHANGESETS = 137,
  NODE_TYPE_MERGE_PATH_UNMERGED_CHANGESETS = 138,
  NODE_TYPE_MERGE_PATH_PENDING_CHANGESETS = 139,
  NODE_TYPE_MERGE_PATH_EXCLUDED_CHANGESETS = 140,
  NODE_TYPE_MERGE_PATH_IN_PROGRESS_CHANGESETS = 141,
  NODE_TYPE_MERGE_PATH_PARTIAL_CHANGESETS = 142,
  NODE_TYPE_MERGE_PATH_CHANGESET = 143,
  NODE_TYPE_MERGES = 144,
  NODE_TYPE_ALL_PENDING_MERGE_CHANGESETS = 145,
  NODE_TYPE_STREAM_PENDING_MERGES = 146,
  NODE_TYPE_SRC_MERGE_RULES = 147,
  NODE_TYPE_DST_MERGE_RULES = 148,
  NODE_TYPE_GETTING_STARTED_WS = 149,
  NODE_TYPE_GETTING_STARTED_STREAM = 150,
  NODE_TYPE_GETTING_STARTED_MERGE = 151,
  NODE_TYPE_GETTING_STARTED_PROJECT = 152,
  NODE_TYPE_PROJECTS = 153,
  NODE_TYPE_PROJECT_BACKLOG = 154,
  NODE_TYPE_STREAM_TYPE_ITEM = 155,
  NODE_TYPE_STREAM_TYPE_LIST = 156,
  NODE_TYPE_STREAM_TYPE_FILES = 157,
  NODE_TYPE_STREAM_TYPE_CHANGESETS = 158,
  NODE_TYPE_STREAM_DATA_CREATION_HIERARCHY = 159,
  NODE_TYPE_MY_TASKS = 160,
  NODE_TYPE_MY_TASK = 161,
  NODE_TYPE_STREAM_DATA_HISTORY = 162,
  NODE_TYPE_STREAM_DATA_HISTORY_ITEM = 163,
  NODE_TYPE_MY_WORK = 164,
  NODE_TYPE_MY_TASK_PENDING_MERGE = 165,
  NODE_TYPE_STREAM_ASSIGN_TASKS = 166,
  NODE_TYPE_STREAM_TYPE_CHANGESET = 167,
  NODE_TYPE_MY_GROUP_TASK = 168,
  NODE_TYPE_STREAM_DATA_HISTORY_ACTIVITY = 169,
  NODE_TYPE_CLOBBER_CHANGESET_DLG = 170,
  NODE_TYPE_CLOBBER_CHANGESET = 171,
  NODE_TYPE_CLOBBER_CHANGESET_ITEM = 172,
  NODE_TYPE_STREAM_TYPE_RELEASES = 173,
  NODE_TYPE_STREAM_TYPE_CHILD_RELEASES = 174,
  NODE_TYPE_STREAM_TYPE_RELEASE = 175,
  NODE_TYPE_STREAM_TYPE_CHILD_FEATURES = 176,
  NODE_TYPE_PLUGINS = 177,
  NODE_TYPE_PLUGIN = 178,
  NODE_TYPE_CREATE_PROJECT_STREAM_VIEW = 179,
  NODE_TYPE_VERSION_REPORT = 180,
  NODE_TYPE_PROJECT_REPORT = 181,
  NODE_TYPE_STREAM_SEARCH = 182,
  NODE_TYPE_STREAM_SEARCH_RESULTS = 183,
  NODE_TYPE_STREAM_SEARCH_RESULT_FILE = 184,
  NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE = 185,
  NODE_TYPE_NONE = 186
};

class CNode : public wxObject
{
  wxDECLARE_ABSTRACT_CLASS(CNode);

public:
  // Style bits, in any combination.
  enum
  {
    STYLE_TREE_LEAF = 1,
    STYLE_CAN_OPEN = 2,
    STYLE_CAN_CUT = 4,
    STYLE_CAN_COPY = 8,
    STYLE_CAN_PASTE = 16
  };
  // Colour classes of a list row.
  enum
  {
    COLOUR_NONE = 0,
    COLOUR_BEING_CHANGED = 1,
    COLOUR_CHANGED_BY_OTHERS = 2,
    COLOUR_LOCKED_BY_OTHERS = 3,
    COLOUR_CONFLICT = 4,
    COLOUR_OUT_OF_DATE = 5
  };

  // The first image is for the classes that show another one in some
  // state; the second is the node's image. The factory may be null: the
  // node then deletes itself when its deletion comes.
  CNode(TNodeType nType, CNodeFactory* pFactory, EImageId nStateImage, EImageId nImage, const VCM::CString& strName,
        unsigned int nStyle);
  CNode(const CNode&) = delete;
  CNode& operator=(const CNode&) = delete;

  // --- the operations a node class may change, in slot order ---

  // Leaves no registration and no clipboard entry behind, and detaches its
  // filter, which outlives it while a filter bar holds it. Parents and
  // children are left as they are.
  ~CNode() override;
  // Told first in every node's destruction, for the tests of who deletes
  // which node when; null, the default, tells no one.
  typedef void (*TDestructionObserver)(const CNode* pNode);
  static void SetDestructionObserver(TDestructionObserver pfnObserver);
  // Depth 0 is the node alone, -1 its whole subtree.
  virtual void Refresh(int nDepth, bool bForce, bool bDeferred);
  // Whether the node's first listing is left to the window that shows it,
  // which has it read off the GUI thread (VWXChildListing.h).
  bool IsLeftToWindowListing();
  // The node alone refreshed for a walk that does not need its children
  // (its parents, its window, the tree's open): none while its first
  // listing is left to its window, which would otherwise be read here on
  // the GUI thread first. Such a listing never takes the node offline.
  void RefreshUnlessWindowLists(bool bForce);
  virtual void Empty();
  // Has every window that shows the node redraw it.
  virtual void SetDirty(bool bFlag);
  virtual void SetParentsDirty(bool bFlag);
  // The kind of detail window that shows the node: 0 is the list view.
  virtual int32_t GetDisplayWndType();
  // The window that shows the node in the perspective: its offline view
  // while the server is offline, otherwise a list view given the node;
  // null when the perspective has none.
  virtual IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags);
  virtual VCM::CString GetTitle() const;
  // "%d Items" with the number of children the node has now.
  virtual VCM::CString GetStatusText() const;
  virtual VCM::CString GetListColTxt(int nColumn);
  // -1: tree children keep their order.
  virtual int GetTreeSortCol() const;
  virtual bool CanCheck(CNodePtr child);
  virtual void SetChecked(bool bState, bool bUnused);
  // Negative when a sorts before b in that column.
  virtual int Sort(CNodePtr a, CNodePtr b, char nColumn);
  virtual void PerformRefresh(bool bDeferred);
  virtual VCM::CString GetTreeTxt() const;
  virtual VCM::CString GetChildTreeTxt(CNodePtr child);
  virtual EImageId GetTreeImage(bool bState) const;
  virtual EImageId GetChildTreeImage(CNodePtr child, bool bState);
  virtual VCM::CString GetTabTxt();
  virtual EImageId GetTabImage(bool bState);
  // The tab texts from the topmost first parent down, joined by '/'.
  virtual VCM::CString GetToolTipTxt();
  virtual int GetListItemColourEnum();
  virtual int GetChildListItemColourEnum(CNodePtr child) const;
  // False when the node names no colour of its own.
  virtual bool GetListItemColour(wxColour*& pColour) const;
  virtual VCM::CString GetToolTip();
  // A tree leaf has no tree children.
  virtual bool GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor);
  virtual bool GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor);
  virtual bool IsBold();
  virtual bool GetFirstListChildItem(CNodePtr& child, unsigned int& nCursor);
  virtual bool GetNextListChildItem(CNodePtr& child, unsigned int& nCursor);
  virtual int GetListColCount() const;
  virtual VCM::CString GetListColHeader(int nColumn) const;
  // -1 when no width is stored for the column.
  virtual int GetListColWidth(int nColumn) const;
  // A list column format: 0 left, 1 right, 2 centred.
  virtual int GetListColFormat(int nColumn) const;
  virtual EImageId GetListImage(bool bState);
  virtual EImageId GetChildListImage(CNodePtr child, bool bState);
  virtual VCM::CString GetChildListColTxt(CNodePtr child, int nColumn);
  virtual void DeleteFilterObject();
  virtual bool CanDrag() const;
  virtual bool CanDrop(const VCM::CArray<CNodePtr>& aNodes) const;
  virtual bool DoDrop(const VCM::CArray<CNodePtr>& aNodes);
  virtual void DoRefresh(VCM::CArray<CNodePtr>& aChildren);
  // True when it produced the children itself and DoRefresh need not run.
  virtual bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren);
  virtual void DoTreeExpansion(CPerspectivePtr perspective);
  virtual bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective);
  virtual bool OnTreeActivateItem(CPerspectivePtr perspective);
  virtual bool OnTreeUpdateUI(unsigned int nCommand);
  virtual void PopulateTreeMenu(CCommonMenu& menu);
  virtual bool OnChildTreeUpdateUI(unsigned int nCommand, CNodePtr child);
  virtual bool OnChildTreeCmd(unsigned int nCommand, CPerspectivePtr perspective, CNodePtr child);
  // Asking for a column beyond the table starts a new one: one entry per
  // column, every width unset.
  virtual void SetListColWidth(int nColumn, int nWidth);
  virtual void SetListImage(EImageId nImage);
  virtual bool OnListCmd(unsigned int nCommand, CPerspectivePtr perspective);
  virtual bool OnListActivateItem(CPerspectivePtr perspective);
  virtual bool OnListUpdateUI(unsigned int nCommand);
  virtual void PopulateListMenu(CCommonMenu& menu);
  virtual bool OnChildListUpdateUI(unsigned int nCommand, CNodePtr child);
  virtual bool OnChildListCmd(unsigned int nCommand, CPerspectivePtr perspective, CNodePtr child);
  // The local file a drag of the node carries; empty for none.
  virtual VCM::CString GetFileDnDSource();
  virtual bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                              CPerspectivePtr perspective);
  virtual bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes);
  virtual void PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes);
  virtual void OnChildChecked(CNodePtr child, bool bState);
  // A child that says so is listed only while it has children of its own.
  virtual bool OnlyDisplayedWithChildren() const;
  virtual void OnAsyncMethodComplete(unsigned int nCallID, VCM::CBuffer& reply);
  virtual void OnNotifications(unsigned int nKinds);
  // Built on first demand, once the node has children (or always, with the
  // filter-when-empty flag); the node keeps it.
  virtual CFilterObject* GetFilterObject(CPerspectivePtr perspective);
  virtual CFilterObject* GetRawFilterObject();
  virtual void ConstructFilterObject(CPerspectivePtr perspective);
  virtual void DoEditPaste();
  // The connection of a call the node waited for is gone: no reply comes.
  virtual void OnAsyncMethodFailed(unsigned int nCallID);

  // --- identity, style and flags ---

  // Node handles compare by it.
  uint32_t GetNodeID() const { return m_nNodeID; }
  TNodeType GetType() const { return m_nType; }
  CNodeFactory* GetNodeFactory() const { return m_pFactory; }
  const VCM::CString& GetName() const { return m_strName; }
  unsigned int GetStyle() const { return m_nStyle; }
  bool IsTreeLeaf() const { return (m_nStyle & STYLE_TREE_LEAF) != 0; }
  void SetIsTreeLeaf(bool bFlag) { SetStyleBit(STYLE_TREE_LEAF, bFlag); }
  bool CanOpen() const { return (m_nStyle & STYLE_CAN_OPEN) != 0; }
  bool CanCut() const { return (m_nStyle & STYLE_CAN_CUT) != 0; }
  void SetCanCut(bool bFlag) { SetStyleBit(STYLE_CAN_CUT, bFlag); }
  bool CanCopy() const { return (m_nStyle & STYLE_CAN_COPY) != 0; }
  void SetCanCopy(bool bFlag) { SetStyleBit(STYLE_CAN_COPY, bFlag); }
  bool CanPaste() const { return (m_nStyle & STYLE_CAN_PASTE) != 0; }
  void SetCanPaste(bool bFlag) { SetStyleBit(STYLE_CAN_PASTE, bFlag); }

  // The flags the views read and write.
  bool GetColumnClickSorting() const { return m_bColumnClickSort; }
  void SetColumnClickSorting(bool bFlag) { m_bColumnClickSort = bFlag; }
  int GetListSortCol() const { return m_nListSortCol; }
  void SetListSortCol(int nColumn) { m_nListSortCol = static_cast<int8_t>(nColumn); }
  bool IsReverseOrder() const { return m_bReverseOrder; }
  void SetReverseOrder(bool bFlag) { m_bReverseOrder = bFlag; }
  bool IsOffline() const { return m_bOffline; }
  void SetOffline(bool bFlag) { m_bOffline = bFlag; }
  bool IsChecked() const { return m_bChecked; }
  bool IsMultiSelect() const { return m_bMultiSelect; }
  void SetMultiSelect(bool bFlag) { m_bMultiSelect = bFlag; }
  bool GetRefreshOnOpen() const { return m_bRefreshOnOpen; }
  void SetRefreshOnOpen(bool bFlag) { m_bRefreshOnOpen = bFlag; }
  bool GetFilterWhenEmpty() const { return m_bFilterWhenEmpty; }
  void SetFilterWhenEmpty(bool bFlag) { m_bFilterWhenEmpty = bFlag; }
  bool HasOwnTab() const { return m_bOwnTab; }
  void SetOwnTab(bool bFlag) { m_bOwnTab = bFlag; }
  EImageId GetNodeImage() const { return m_nImage; }

  // --- children and parents ---

  bool IsInitialised() const { return m_bInitialised; }
  // Orders the moments nodes are listed against the moments the main
  // frame queues subtree refreshes (GUI thread only).
  static uint64_t NextListingTick();
  static constexpr uint64_t LISTED_ANY = UINT64_MAX;
  // What made the last refresh fail, empty when it did not: a caller that
  // acts on the children can tell an empty list from a failed one.
  const VCM::CString& GetRefreshFailure() const { return m_strRefreshFailure; }
  // The children and parents as they stand, without populating first.
  const VCM::CArray<CNodePtr>& GetChildren() const { return m_aChildren; }
  const VCM::CArray<CNodePtr>& GetParents() const { return m_aParents; }
  // Both populate a node that never was first; hidden children count.
  int GetChildCount();
  int GetChildCount(const TNodeType& nType);
  // The visible children: those that are not shown only with children of
  // their own, or have some.
  bool GetFirstChildItem(CNodePtr& child, unsigned int& nCursor);
  bool GetNextChildItem(CNodePtr& child, unsigned int& nCursor);
  // The list children that pass the node's filter in that top-level
  // window; a filter typed in another window filters nothing here.
  bool GetFirstFilteredListChildItem(CNodePtr& child, unsigned int& nCursor, int nWindowID);
  bool GetNextFilteredListChildItem(CNodePtr& child, unsigned int& nCursor, int nWindowID);
  bool GetFirstParent(CNodePtr& parent, unsigned int& nCursor);
  bool GetNextParent(CNodePtr& parent, unsigned int& nCursor);
  // A parent is listed once, however often it is added.
  void AddParent(CNodePtr parent);
  void RemoveParent(CNodePtr parent);
  // Whether the node is a parent of this node, or an ancestor within that
  // many levels. Cycles end the walk.
  bool IsChildOf(const CNodePtr& node, int nLevels) const;
  // Appends every ancestor not yet listed, each before the nodes below it,
  // then this node; each node once, cycles included.
  void GetAllParents(VCM::CArray<CNodePtr>& aNodes);
  // Links a child below this node, once; the node does not own it.
  void AddChild(CNode* pChild);
  // Unlinks a child both ways; nothing when it is not one.
  void RemoveChild(CNode* pChild);
  // Unlinks every child both ways in one pass: one search per child would
  // cost the square of a list of many thousand rows.
  void RemoveChildren();
  // A linked node is marked dirty (or, for a refresh link, refreshed) with
  // this one. Plain pointers: a node that links itself removes itself
  // before it goes.
  void AddLink(CNode* pNode, bool bRefresh);
  void RemoveLink(CNode* pNode);
  const VCM::CArray<CNode*>& GetDirtyLinks() const { return m_aDirtyLinks; }
  const VCM::CArray<CNode*>& GetRefreshLinks() const { return m_aRefreshLinks; }
  void SetChildrenChecked(bool bState);

  // Queues the node for deletion by the next idle pass of the application,
  // or deletes it at once when there is none.
  void Delete();
  // Lets go of its children (queueing those no other node holds) and hands
  // the node to its factory, or deletes it.
  virtual void DoDelete();

  // Registers once: the node remembers that it did.
  void RegisterNotificationSink(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nMask,
                                unsigned int nSecondKey);
  void DeregisterNotificationSink();
  void RegisterWaitingForAsyncMethodCall(VRM::CConnectionProxyBase* pProxy, unsigned int nCallID);

  // Writes the list children, unfiltered, one line of quoted cells each;
  // false when the file cannot be opened. A write that fails part-way
  // removes the file and throws on.
  bool OutputListAsCSV(const VCM::CString& strPath);

  // Refreshes the parents, or for a node without any the parents of every
  // linked node, at every level.
  void RefreshParents(int nDepth, bool bForce, bool bDeferred);

protected:
  void SetFilterObject(CFilterObject* pFilter) { m_pFilterObject = pFilter; }
  void SetStyleBit(unsigned int nBit, bool bFlag) { m_nStyle = bFlag ? (m_nStyle | nBit) : (m_nStyle & ~nBit); }
  // For the classes whose node is reused under another name.
  void SetNodeName(const VCM::CString& strName) { m_strName = strName; }

private:
  friend class CFrame;

  // Shown once as an error row, or traced without a frame; the wait state
  // is reset.
  void ReportRefreshFailure(const VCM::CString& strError);
  // Takes the new list when it differs, keeping every child's parent list
  // right and emptying children no parent holds any more.
  void MergeChildren(const VCM::CArray<CNodePtr>& aProduced, bool bWasInitialised);
  static bool HasEmptyEntry(const VCM::CArray<CNodePtr>& aNodes);

  CNodeFactory* m_pFactory;
  VCM::CArray<CNodePtr> m_aChildren;
  CFilterObject* m_pFilterObject;
  uint32_t m_nNodeID;
  TNodeType m_nType;
  VCM::CArray<CNodePtr> m_aParents;
  VCM::CArray<CNode*> m_aDirtyLinks;
  VCM::CArray<CNode*> m_aRefreshLinks;
  VCM::CArray<int> m_aColWidths;
  VCM::CString m_strName;
  unsigned int m_nStyle;
  EImageId m_nImage;

protected:
  // Subclasses set these in their constructors; the views read them.
  bool m_bColumnClickSort;
  int8_t m_nListSortCol;
  bool m_bReverseOrder;
  bool m_bOffline;
  bool m_bChecked;
  bool m_bMultiSelect;
  bool m_bRefreshOnOpen;
  bool m_bFilterWhenEmpty;
  bool m_bOwnTab;

private:
  VCM::CString m_strRefreshFailure;
  bool m_bSinkRegistered;
  bool m_bInitialised;
  // Set while the main frame's queue of single refreshes holds the node.
  bool m_bQueuedAlone;
  // When the node was last listed from unlisted, in NextListingTick's
  // order; 0 before.
  uint64_t m_nListedTick;
  // A subtree refresh the main frame queued here covers only the nodes
  // listed before this tick; LISTED_ANY: every node.
  uint64_t m_nQueuedBefore;
  // What the subtree refresh under way covers, as m_nQueuedBefore.
  static uint64_t s_nRefreshListedBefore;
  // Set while the node passes a change or a refresh on to its links.
  bool m_bPassingDirty;
  bool m_bRefreshingParents;
  // The last walk over parents that met the node (IsChildOf,
  // GetAllParents), and where that walk put it in its tables: a walk marks
  // what it met without a set to look up.
  mutable uint64_t m_nWalkMark;
  mutable int32_t m_nWalkIndex;
};

inline TNodeType CNodePtr::GetType() const
{
  return m_pNode != nullptr ? m_pNode->GetType() : NODE_TYPE_NONE;
}

inline bool CNodePtr::operator==(const CNodePtr& other) const
{
  return m_pNode != nullptr && other.m_pNode != nullptr && m_pNode->GetNodeID() == other.m_pNode->GetNodeID();
}

} // namespace VWX
} // namespace KOLVEX
