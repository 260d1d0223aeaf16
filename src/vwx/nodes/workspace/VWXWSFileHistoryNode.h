#pragma once
// The history of one workspace file: what the server knows merged with
// what the workspace keeps. The server's revisions newer than the
// workspace's copy lead, in the conflict colour; then the file's own
// revisions newest first, local ones and those of submitted changesets,
// each after the parent- and child-stream entries the server lists before
// the revision it stands for; then the rest of the other streams' entries.

#include "VCMFilePath.h"
#include "VDBFileRecord.h"
#include "VROHistoryItem.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspacePtr.h"
#include "VWXNode.h"

#include <vector>

namespace KOLVEX {
namespace VRO {
class CFileHistoryEnum;
} // namespace VRO
namespace VWX {

class CMappingNodeFactory;
class CStreamNodeFactory;

class CWSFileHistoryNode : public CNode
{
public:
  enum : int
  {
    N_COL_CHANGESET = 0,
    N_COL_REV = 1,
    N_COL_USER = 2,
    N_COL_DATE = 3,
    N_COL_PATH = 4,
    N_COL_FILETYPE = 5
  };

  CWSFileHistoryNode(CMappingNodeFactory* pFactory, const VCM::CFilePath& path, unsigned int nFileID, EImageId nImage);

  int32_t GetDisplayWndType() override;
  // A new history window at each call.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  // The server's revisions of the workspace's stream: image 8, the
  // conflict colour.
  int GetChildListItemColourEnum(CNodePtr child) const override;
  EImageId GetChildListImage(CNodePtr child, bool bState) override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  // The rows of one refresh over the server's side as a refresh finds it:
  // the workspace's stream's node factory and the file's history in that
  // stream. Without either (offline, the stream gone, no server revision
  // yet) only the own rows are listed. The history is released here.
  void MergeRows(CStreamNodeFactory* pStreamFactory, const VRW::TObjectInvokeRef<VRO::CFileHistoryEnum>& history,
                 VCM::CArray<CNodePtr>& aChildren);
  // Two revisions of any kind that carries one.
  void PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aSelection) override;
  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aSelection) override;
  bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aSelection,
                      CPerspectivePtr perspective) override;

  const VCM::CFilePath& GetPath() const { return m_tPath; }
  unsigned int GetFileID() const { return m_nFileID; }
  EImageId GetFileImage() const { return m_nFileImage; }
  // 2 adds the entries of parent streams, 4 those of child streams.
  unsigned int GetDisplayOptions() const { return m_nDisplayOptions; }
  void SetDisplayOptions(unsigned int nOptions) { m_nDisplayOptions = nOptions; }

private:
  // The walk of one refresh: the server's history with its current entry.
  struct TWalk
  {
    VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history;
    VRO::THistoryItem entry;
    unsigned int nPosition = 0;
    bool bCurrent = false;
    CStreamNodeFactory* pStreamFactory = nullptr;
    unsigned int nStreamID = 0;
    bool bHasAncestors = false;
    VCM::CArray<CNodePtr>* pRows = nullptr;
    // Parent- and child-stream entries the leading rows read past, still
    // to be placed as the entries before the current one.
    std::vector<VRO::THistoryItem> aPassed;
  };

  static void StartWalk(CStreamNodeFactory* pStreamFactory, const VRW::TObjectInvokeRef<VRO::CFileHistoryEnum>& history,
                        TWalk& walk);
  bool FindFile(const VRW::CWorkspacePtr& workspace, VDB::TFileRecord& file) const;
  static bool FindBase(const VRW::CWorkspacePtr& workspace, const VDB::TFileRecord& file, unsigned int& nBase);
  void FindServerStream(CStreamNodeFactory*& pStreamFactory, VRW::TObjectInvokeRef<VRO::CFileHistoryEnum>& history);
  void AddLeadingRows(const VDB::TFileRecord& file, unsigned int nBase, TWalk& walk);
  void AddOwnRows(const VRW::CWorkspacePtr& workspace, const VDB::TFileRecord& file, TWalk& walk);
  void AddOwnRow(const VRW::CWorkspacePtr& workspace, const VDB::TFileRecord& file, const VDB::TFileRevRecord& own,
                 unsigned int nKey, TWalk& walk);
  // Server entries up to the one the own revision stands for.
  void ConsumeUpTo(unsigned int nServerRevision, const VDB::TFileRecord& file, TWalk& walk);
  void AddTrailingRows(const VDB::TFileRecord& file, TWalk& walk);
  void AddEntryRow(const VDB::TFileRecord& file, const VRO::THistoryItem& entry, TWalk& walk);
  // Places the entries read past: all of them, or those of other streams.
  void AddPassedRows(const VDB::TFileRecord& file, bool bOtherStreamsOnly, TWalk& walk);
  void Next(TWalk& walk);
  void CompareOwnRows(const VCM::CArray<CNodePtr>& aSelection, bool bDefault);
  void CompareWithSubmitted(CNodePtr revision, CNodePtr submitted, bool bDefault);

  VCM::CFilePath m_tPath;
  unsigned int m_nFileID;
  EImageId m_nFileImage;
  unsigned int m_nDisplayOptions;
};

} // namespace VWX
} // namespace KOLVEX
