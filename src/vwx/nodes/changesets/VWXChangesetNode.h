#pragma once
// A changeset submitted to a stream, kept under its ID text; its row in a
// changeset list shows its number, description, client, date and stream.
// Its own list holds the changeset's items as the server lists them, and
// opening it shows the changeset window in view mode.

#include "VCMFilePath.h"
#include "VROCustomAction.h"
#include "VWXChangeRecordNode.h"

#include <cstdint>
#include <functional>

class wxString;
class wxWindow;

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CStreamNodeFactory;

class CChangesetNode : public CChangeRecordNode
{
public:
  // The columns of the changeset lists.
  static const int N_REFNO_COL = 0;
  static const int N_DESC_COL = 1;
  static const int N_CLIENT_COL = 2;
  static const int N_DATE_COL = 3;
  static const int N_STREAM_COL = 4;

  enum : unsigned int
  {
    ID_ROLLBACK = 20106,
    ID_STREAM_FROM = 20140,
    ID_COMPARE_PREVIOUS = 20141,
    ID_CUSTOM_ACTIONS = 20154,
    ID_OPEN = 20164,
    ID_MERGE_FORCED = 20192,
    ID_MERGE = 20193,
    ID_GET_FILES = 20204,
    ID_RELEASE_FROM = 20341,
    ID_VERSION_FROM = 20343
  };

  // Bit 17 of the repository's feature word: custom actions; bit 24:
  // versions and releases made from a changeset.
  static constexpr uint32_t REPOS_FLAG_CUSTOM_ACTIONS = 0x20000u;
  static constexpr uint32_t REPOS_FLAG_VERSIONS = 0x1000000u;

  // What the menu's rules read: the state of the connection, the server's
  // version as known since it connected (0 while unknown) and the
  // repository's feature word.
  struct TMenuGate
  {
    bool bConnected = false;
    unsigned int nYear = 0;
    unsigned int nMinor = 0;
    unsigned int nPatch = 0;
    uint32_t nReposFlags = 0;

    bool IsVersionAtLeast(unsigned int nWantYear, unsigned int nWantMinor, unsigned int nWantPatch) const;
    // The command's rule; 20141 never holds on the node itself.
    bool Allows(unsigned int nCommand) const;
    // The custom actions entry and its separator are listed at all.
    bool ListsCustomActions() const;
  };

  CChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change);

  // What the lists of submitted changesets share: the header of a column,
  // and the order of two rows by number or time; false for rows or a
  // column the lists compare as text.
  static VCM::CString GetRowColumnHeader(int nColumn);
  static bool CompareRows(CNodePtr a, CNodePtr b, char nColumn, int& nOrder);
  // A changeset's own text in one of the list's columns, the stream's
  // aside.
  static VCM::CString GetRecordText(const VRO::TChange& change, int nColumn);

  int32_t GetDisplayWndType() override;
  // The changeset window in view mode; its save refreshes every list that
  // holds this node.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  VCM::CString GetTitle() const override;
  VCM::CString GetListColTxt(int nColumn) override;
  VCM::CString GetTreeTxt() const override;
  VCM::CString GetTabTxt() override;
  EImageId GetTreeImage(bool bState) const override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  int GetListColFormat(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;

  // The gate as the repository's connection stands now; never connects.
  TMenuGate GetMenuGate() const;
  // The commands whose procedures this client has: the others stay off
  // whatever the gate says.
  static bool IsCommandBuilt(unsigned int nCommand);

  // The custom actions offered on changesets, fetched once while the
  // connection is up; a command that finds it down drops them, so the next
  // one fetches them again.
  void GetCustomActions();
  bool AreCustomActionsLoaded() const { return m_bCustomActionsLoaded; }
  const VCM::CArray<VRO::TCustomAction>& GetCachedCustomActions() const { return m_aCustomActions; }

  // Asks for the stream to merge changesets of the source stream into; a
  // cancelled picker, or the source stream chosen (told), is false.
  static bool PickMergeTarget(CReposNodeFactory* pRepos, unsigned int nSrcStreamID, unsigned int& nDstStreamID);

  // How Get Files asks for its folder (the toolkit's folder dialog unless a
  // test puts its own; null puts it back): false for Cancel, else the
  // chosen folder in strChosen.
  typedef std::function<bool(wxWindow* pParent, wxString& strChosen)> TAskFolder;
  static void SetDownloadFolderAsker(const TAskFolder& fnAsk);

protected:
  CNodePtr MakeFetchedItemNode(const VRO::TChangeItem& item) override;

private:
  // The command procedures: each ends its command whatever its outcome.
  void GetFiles(CPerspectivePtr perspective);
  // The files of the stream as of this changeset written into the folder
  // through a workspace registered for the while; false when a step
  // failed.
  bool DownloadInto(CPerspectivePtr perspective, const VCM::CFilePath& folder, uint32_t& nWorkspaceID);
  void MergeTo(bool bForced);
  void Rollback();
  // A child stream of the owning stream made at this changeset.
  void StreamFrom();
  // A version or release of the project item the owning stream is linked
  // to, its own linked stream made at this changeset.
  void LinkedItemFrom(CPerspectivePtr perspective, bool bRelease);
  void LaunchCustomActions();

  CStreamNodeFactory* GetStreamFactory() const;
  VCM::CString StreamPath() const;

  VCM::CArray<VRO::TCustomAction> m_aCustomActions;
  bool m_bCustomActionsLoaded = false;
};

} // namespace VWX
} // namespace KOLVEX
