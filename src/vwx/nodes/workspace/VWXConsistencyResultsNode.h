#pragma once
// The rows of one result page of a consistency check: files, with the file
// type each is to be added with when types are shown, then folders, each
// checked until the user clears it. The rows are the node's own: rows that
// new results replace are kept until the node goes, since a list may
// still hold them, and are deleted with it.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VRWObjectRef.h"
#include "VWXConsistencyResultFileNodePtr.h"
#include "VWXConsistencyResultFolderNodePtr.h"
#include "VWXConsistencyRowRelease.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VRW {
class CWorkspace;
}
namespace VWX {

class CConsistencyResultFileNode;
class CConsistencyResultFolderNode;

class CConsistencyResultsNode : public CNode
{
public:
  static const int N_COL_PATH = 0;
  static const int N_COL_FILETYPE = 1;
  static const unsigned int CMD_PROPERTIES = 20164;
  // The kinds of item the rows stand for, which choose their pictures.
  enum
  {
    KIND_NEW = 0,
    KIND_RECORDED = 1,
    KIND_MISSING_FILE = 3,
    KIND_MISSING_FOLDER = 4
  };

  // Rows made on any thread for a node to take on the GUI thread: no
  // window, factory nor node knows them until then. Rows never taken are
  // deleted with the record, which must go on the GUI thread.
  struct TRows
  {
    TRows() = default;
    TRows(const TRows&) = delete;
    TRows& operator=(const TRows&) = delete;
    ~TRows();

    VCM::CArray<CConsistencyResultFileNodePtr> aFiles;
    VCM::CArray<CConsistencyResultFolderNodePtr> aFolders;
  };

  // The workspace may be null while file types are not shown.
  CConsistencyResultsNode(const VRW::TObjectRef<VRW::CWorkspace>& workspace, bool bShowFileTypes);
  ~CConsistencyResultsNode() override;

  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes, CPerspectivePtr perspective) override;
  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;
  // Every row, retired ones too, handed to the deferred deletion.
  void DoDelete() override;

  // New rows in place of the old; shown at the node's next refresh.
  void SetResults(const VCM::CArray<VCM::CFilePath>& aFiles, const VCM::CArray<VCM::CFilePath>& aFolders, int nKind);
  void SetResults(const VCM::CArray<VCM::CFilePath>& aFiles, int nKind);
  // The same with the file types already known, one a file (missing ones
  // empty), so that the reading of files can be done on another thread.
  void SetResults(const VCM::CArray<VCM::CFilePath>& aFiles, const VCM::CArray<VCM::CString>& aTypes,
                  const VCM::CArray<VCM::CFilePath>& aFolders, int nKind);
  // The rows SetResults would make, with types kept only where shown;
  // touches no node but the new rows, may run on any thread.
  static void MakeRows(const VCM::CArray<VCM::CFilePath>& aFiles, const VCM::CArray<VCM::CString>& aTypes,
                       const VCM::CArray<VCM::CFilePath>& aFolders, int nKind, bool bShowFileTypes, TRows& rows);
  // The rows made in place of the old (GUI thread); the record is left
  // empty. Shown at the node's next refresh.
  void InstallRows(TRows& rows);
  // The types the files would be added with, by the user's choices for
  // files being added (nothing without a workspace database): reads the
  // files, touches no node and no option, may run on any thread.
  static void DetectFileTypes(const VRW::TObjectRef<VRW::CWorkspace>& workspace,
                              const VCM::CArray<VCM::CFilePath>& aFiles, bool bReadWhole, int nTolerance,
                              VCM::CArray<VCM::CString>& aTypes);
  // The checked rows, in the order the paths were given.
  void GetSelectedFiles(VCM::CArray<VCM::CFilePath>& aFiles) const;
  void GetSelectedFileTypes(VCM::CArray<VCM::CString>& aTypes) const;
  void GetSelectedFolders(VCM::CArray<VCM::CFilePath>& aFolders) const;

  bool ShowsFileTypes() const { return m_bShowFileTypes; }
  int GetRetiredCount() const { return m_tRetired.GetCount(); }

  // The row images of a kind.
  static EImageId FileImage(int nKind);
  static EImageId FolderImage(int nKind);

private:
  void RetireRows();
  // The Properties command over the selected file rows.
  void ChangeFileTypes(const VCM::CArray<CNodePtr>& aNodes);

  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
  VCM::CArray<CConsistencyResultFileNodePtr> m_aFiles;
  VCM::CArray<CConsistencyResultFolderNodePtr> m_aFolders;
  bool m_bShowFileTypes;
  // Rows that new results replaced.
  CConsistencyRowRelease m_tRetired;
};

} // namespace VWX
} // namespace KOLVEX
