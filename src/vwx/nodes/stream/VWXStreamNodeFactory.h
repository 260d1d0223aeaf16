#pragma once
// The node factory of one stream of a repository. Every node that shows
// something of the stream alone (the stream node, its files and folders,
// histories, changesets of every family with their items, merge lists,
// shared folders and the changeset windows opened on the stream) is made
// here on first request, cached under what identifies it and owned here.
// Handles never own. The stream node lives as long as the factory; every
// other node goes when the node framework removes it or the factory goes.

#include "VCMArray.h"
#include "VCMMap.h"
#include "VCMString.h"
#include "VDBMergePathChangeState.h"
#include "VROStream.h"
#include "VWXChangesetDlgAction.h"
#include "VWXNodeCaches.h"
#include "VWXNodeFactory.h"
#include "VWXTypedNodePtr.h"

#include <vector>

namespace KOLVEX {

namespace VCM {
class CFilePath;
} // namespace VCM

namespace VRO {
struct TChange;
struct TChangeItem;
struct TComponent;
struct TDeletedFile;
struct TDeletedFolder;
struct TFile;
struct TFolder;
struct THistoryItem;
struct TIssue;
struct TMergePath;
struct TStreamData;
} // namespace VRO

namespace VWX {

class CFileHistoryBaseNode;
class CReposNodeFactory;

class CStreamNodeFactory : public CNodeFactory
{
public:
  // Makes no node.
  CStreamNodeFactory(CReposNodeFactory* pReposFactory, const VRO::TStream& stream);
  CStreamNodeFactory(const CStreamNodeFactory&) = delete;
  CStreamNodeFactory& operator=(const CStreamNodeFactory&) = delete;
  // Deletes every node it holds, each once, the stream node last.
  ~CStreamNodeFactory() override;

  // Takes the node out of the cache or field that holds it and deletes
  // it; the stream node stays.
  void RemoveNode(CNode* pNode) override;
  CConnectionNodeFactory* GetConnectionFactory() override;

  CReposNodeFactory* GetReposFactory() const { return m_pReposFactory; }
  const VRO::TStream& GetStream() const { return m_tStream; }
  // Keeps the newer record; a changed name or description has the stream
  // node's windows redraw it.
  void UpdateStream(const VRO::TStream& stream);

  // --- single nodes, made on first use and kept ---
  CStreamNodePtr GetStreamNode();
  // A record other than the kept one is taken and marks the node.
  CStreamTypeChangesetsNodePtr GetStreamTypeChangesetsNode(const VRO::TStreamData& item);
  CArchivedChangesetsNodePtr GetArchivedChangesetsNode();
  CReviewChangesetsNodePtr GetReviewChangesetsNode();
  CServerCurrentChangesetsNodePtr GetServerCurrentChangesetsNode();
  CShelveChangesetsNodePtr GetShelveChangesetsNode();
  CStreamPendingMergesNodePtr GetStreamPendingMergesNode();
  CSrcMergeRulesNodePtr GetSrcMergeRulesNode();
  CDstMergeRulesNodePtr GetDstMergeRulesNode();
  CComponentsNodePtr GetComponentsNode();
  CManageComponentsNodePtr GetManageComponentsNode();
  // The two reusable nodes: empty while in use, else updated with the
  // arguments.
  CSlowMergeChangesetNodePtr GetSlowMergeChangesetNode(const unsigned int& nDstStreamID,
                                                       const VCM::CArray<VCM::CString>& astrChangeIDs);
  CClobberChangesetDlgNodePtr GetClobberChangesetDlgNode(const unsigned int& nNumber, const VCM::CString& strFirst,
                                                         const VCM::CString& strSecond, const VCM::CString& strThird);

  // --- cached nodes: a repeated request meets the same node ---
  // The file record is taken and the node marked; the path stays.
  CStreamFileNodePtr GetStreamFileNode(const VRO::TFile& file, const VCM::CFilePath& path);
  CStreamDelFileNodePtr GetStreamDelFileNode(const VRO::TDeletedFile& file, const VCM::CFilePath& path);
  CStreamFolderNodePtr GetStreamFolderNode(const VRO::TFolder& folder, const VCM::CFilePath& path);
  CStreamDelFolderNodePtr GetStreamDelFolderNode(const VRO::TDeletedFolder& folder, const VCM::CFilePath& path);
  // Path and image of later requests are not taken.
  CStreamFileHistoryNodePtr GetStreamFileHistoryNode(const VCM::CFilePath& path, unsigned int nFileID,
                                                     EImageId nImage);
  CChangesetNodePtr GetChangesetNode(const VRO::TChange& change);
  CChangesetItemNodePtr GetChangesetItemNode(const VRO::TChangeItem& item);
  CReviewChangesetNodePtr GetReviewChangesetNode(const VRO::TChange& change);
  CReviewChangesetItemNodePtr GetReviewChangesetItemNode(const VRO::TChangeItem& item);
  CServerCurrentChangesetNodePtr GetServerCurrentChangesetNode(const VRO::TChange& change);
  CServerCurrentChangesetItemNodePtr GetServerCurrentChangesetItemNode(const VRO::TChangeItem& item);
  CShelveChangesetNodePtr GetShelveChangesetNode(const VRO::TChange& change);
  CShelveChangesetItemNodePtr GetShelveChangesetItemNode(const VRO::TChangeItem& item);
  CClobberChangesetNodePtr GetClobberChangesetNode(const unsigned int& nNumber, const VCM::CString& strText);
  CClobberChangesetItemNodePtr GetClobberChangesetItemNode(const VRO::TChangeItem& item);
  // The nodes of many items, added to aNodes in the items' order; the new
  // ones enter the sorted cache in one merge instead of a shift each.
  void AddClobberChangesetItemNodes(const std::vector<VRO::TChangeItem>& aItems, VCM::CArray<CNodePtr>& aNodes);
  CChangesetLinkedTasksNodePtr GetUnmergedDatasNode(const unsigned int& nNumber);
  // The merge path and the state stay those of the first request.
  CMergePathChangesetNodePtr GetMergePathChangesetNode(const VRO::TMergePath& mergePath, const VRO::TChange& change,
                                                       VDB::TMergePathChangeState nState);
  // Kinds 1, 2 and 4; any other kind gives an empty handle and stores
  // nothing. An entry without a file ID is of the file passed.
  CNodePtr GetFileHistoryItemNode(const VRO::THistoryItem& item, unsigned int nFileID, const VCM::CFilePath& path);
  CComponentNodePtr GetComponentNode(const VRO::TComponent& component, const VCM::CString& strName);
  CLinkedComponentNodePtr GetLinkedComponentNode(const VRO::TComponent& component, const VRO::TComponent& parent,
                                                 const VCM::CString& strName);
  CLinkedFoldersComponentNodePtr GetLinkedFoldersComponentNode(const unsigned int& nNumber,
                                                               const VCM::CFilePath& path);
  CLinkedFolderComponentNodePtr GetLinkedFolderComponentNode(const unsigned int& nNumber,
                                                             const VCM::CString& strFirst,
                                                             const VCM::CString& strSecond);

  // --- changeset windows: a new node on every call, listed in order ---
  CStreamChangesetDlgNodePtr GetStreamChangesetDlgNode(const VRO::TChange& change, TChangesetDlgAction nAction);
  CReviewChangesetDlgNodePtr GetReviewChangesetDlgNode(const VRO::TChange& change, TChangesetDlgAction nAction,
                                                       const VRO::TIssue& issue, unsigned int nNumber);
  CStreamChangesetDlgNodePtr GetViewShelvesetChangesetDlgNode(const VRO::TChange& change);

  // False, the handle untouched, until GetComponentsNode made the node.
  bool GetComponentsNodeIfLoaded(CComponentsNodePtr& node);
  // The stream's two changeset lists rebuild their children, when they
  // exist.
  void RefreshChangesets();
  // The stream node and the repository's workspaces load their custom
  // actions again when next needed.
  void ResetCustomActions();

  // "%s/%d": the item's changeset ID text and its number.
  static VCM::CString GetItemKey(const VRO::TChangeItem& item);
  // "%s/%d/%d": the changeset's ID text, the path's source and destination.
  static VCM::CString GetMergePathKey(const VRO::TChange& change, const VRO::TMergePath& mergePath);
  // "%d/%d/%d/%d": kind, stream, the file ID in effect, revision.
  static VCM::CString GetHistoryKey(const VRO::THistoryItem& item, unsigned int nFileID);

  // While one lives, the changeset nodes made for a listing wait outside
  // the sorted cache and enter it in one merge when the last one goes: a
  // stream's thousands of changesets, listed newest first, would otherwise
  // shift the cache once each. Lives within one listing, on the GUI thread.
  class CChangesetBatch
  {
  public:
    explicit CChangesetBatch(CStreamNodeFactory* pFactory);
    ~CChangesetBatch();
    CChangesetBatch(const CChangesetBatch&) = delete;
    CChangesetBatch& operator=(const CChangesetBatch&) = delete;

  private:
    CStreamNodeFactory* m_pFactory;
  };

private:
  void DeleteCachedNodes();
  void DeleteSingleNodes();
  void DeleteSharedFolderNodes();
  // Clears the field that holds this node; false for a node of no field.
  bool ForgetSingle(CNode* pNode);
  // Takes the node out of its map, or the list; false for a node of none.
  bool ForgetStreamItem(CNode* pNode);
  bool ForgetChangeset(CNode* pNode);
  bool ForgetSharedFolder(CNode* pNode);

  VCM::CMap<unsigned int, CStreamFileNode*> m_mapFileNodes;
  VCM::CMap<unsigned int, CStreamDelFileNode*> m_mapDelFileNodes;
  VCM::CMap<unsigned int, CStreamFolderNode*> m_mapFolderNodes;
  VCM::CMap<unsigned int, CStreamDelFolderNode*> m_mapDelFolderNodes;
  VCM::CMap<unsigned int, CReviewChangesetNode*> m_mapReviewChangesetNodes;
  VCM::CMap<VCM::CString, CReviewChangesetItemNode*> m_mapReviewItemNodes;
  VCM::CMap<unsigned int, CServerCurrentChangesetNode*> m_mapServerCurrentChangesetNodes;
  VCM::CMap<unsigned int, CClobberChangesetNode*> m_mapClobberChangesetNodes;
  VCM::CMap<unsigned int, CChangesetLinkedTasksNode*> m_mapLinkedTasksNodes;
  VCM::CMap<VCM::CString, CServerCurrentChangesetItemNode*> m_mapServerCurrentItemNodes;
  VCM::CMap<VCM::CString, CClobberChangesetItemNode*> m_mapClobberItemNodes;
  VCM::CMap<unsigned int, CShelveChangesetNode*> m_mapShelveChangesetNodes;
  VCM::CMap<VCM::CString, CShelveChangesetItemNode*> m_mapShelveItemNodes;
  VCM::CMap<VCM::CString, CMergePathChangesetNode*> m_mapMergePathChangesetNodes;
  VCM::CMap<VCM::CString, CFileHistoryBaseNode*> m_mapFileHistoryItemNodes;
  VCM::CMap<VCM::CString, CChangesetNode*> m_mapChangesetNodes;
  VCM::CMap<VCM::CString, CChangesetItemNode*> m_mapChangesetItemNodes;
  VCM::CMap<VCM::CString, CComponentNode*> m_mapComponentNodes;
  VCM::CMap<VCM::CString, CLinkedComponentNode*> m_mapLinkedComponentNodes;
  VCM::CMap<unsigned int, CLinkedFoldersComponentNode*> m_mapLinkedFoldersNodes;
  VCM::CMap<VCM::CString, CLinkedFolderComponentNode*> m_mapLinkedFolderNodes;
  VCM::CMap<unsigned int, CStreamFileHistoryNode*> m_mapStreamFileHistoryNodes;
  VCM::CArray<CStreamChangesetDlgNode*> m_aDlgNodes;
  CStreamNode* m_pStreamNode;
  CStreamTypeChangesetsNode* m_pStreamTypeChangesetsNode;
  CArchivedChangesetsNode* m_pArchivedChangesetsNode;
  CReviewChangesetsNode* m_pReviewChangesetsNode;
  CServerCurrentChangesetsNode* m_pServerCurrentChangesetsNode;
  CShelveChangesetsNode* m_pShelveChangesetsNode;
  CManageComponentsNode* m_pManageComponentsNode;
  CStreamPendingMergesNode* m_pStreamPendingMergesNode;
  CSrcMergeRulesNode* m_pSrcMergeRulesNode;
  CDstMergeRulesNode* m_pDstMergeRulesNode;
  CComponentsNode* m_pComponentsNode;
  CSlowMergeChangesetNode* m_pSlowMergeChangesetNode;
  CClobberChangesetDlgNode* m_pClobberChangesetDlgNode;
  CReposNodeFactory* m_pReposFactory;
  VRO::TStream m_tStream;
  int m_nChangesetBatches = 0;
  TPendingEntries<VCM::CString, CChangesetNode> m_tPendingChangesets;
  // Where the last changeset asked for lies in its cache: a history lists
  // its changesets in order, so the next one is found beside it.
  int m_nChangesetHint = -1;
};

} // namespace VWX
} // namespace KOLVEX
