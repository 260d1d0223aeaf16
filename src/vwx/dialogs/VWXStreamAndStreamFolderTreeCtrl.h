#pragma once
// The Streams page of the tabbed picker: the repository's streams as a
// tree under their parents and, where the flags ask for folders, each
// stream's folders, read from the server when the stream or folder is
// first opened. A plain tree of its own: the page reads the stream list
// once and makes every item in one pass.

#include "VWXStreamSelectionInterface.h"

#include "VCMArray.h"

#include <wx/treectrl.h>

#include <map>

namespace KOLVEX {
namespace VRO {
struct TStream;
}
namespace VWX {

class CStreamAndStreamFolderTreeCtrl : public wxTreeCtrl, public CStreamSelectionInterface
{
public:
  CStreamAndStreamFolderTreeCtrl(wxWindow* pParent, CReposNodeFactory* pFactory, uint32_t nFlags);

  bool Initialise() override;
  using wxTreeCtrl::GetSelection;
  using CStreamSelectionInterface::SetSelection;
  // Stream 0 clears the selection and answers false.
  bool SetSelection(const unsigned int& nStreamID, const VCM::CFilePath& folder) override;
  bool SetSelection(const VRO::TStreamData& item, const VCM::CFilePath& folder) override;
  bool GetSelection(VCM::CFilePath& recommended, VCM::CString& strName, VCM::CFilePath& folder, bool bReport,
                    VCM::CString& strSolution, bool bIgnoreSolution) override;
  VCM::CString GetSelectedDisplayName() override;
  unsigned int GetSelectedStreamID() override;
  bool GetSelectedStream(unsigned int& nStreamID, unsigned int& nItemID, unsigned int& nFolderID,
                         VCM::CFilePath& folder) override;
  // Reads the selected stream's or folder's folders again.
  bool RefreshSelectedNode(int nMode) override;

  // The tree made afresh from the streams, each under its parent, the
  // first top-level one opened and selected; Initialise reads them first.
  void FillStreams(const VCM::CArray<VRO::TStream>& aStreams);
  // The item of the stream; invalid when the tree has none.
  wxTreeItemId FindStream(unsigned int nStreamID) const;
  // The child folder of that name (exact case); invalid when none.
  wxTreeItemId FindChildFolder(const wxTreeItemId& parent, const VCM::CString& strName);

private:
  class CItemData;

  const CItemData* DataOf(const wxTreeItemId& item) const;
  void AddStreams(const VCM::CArray<VRO::TStream>& aStreams);
  // The folders below a stream or folder, read the first time it opens.
  void LoadFolders(const wxTreeItemId& item);
  void RefuseSelection(bool bReport) const;
  void OnExpanding(wxTreeEvent& event);

  std::map<unsigned int, wxTreeItemId> m_mapStreams;
  std::map<unsigned int, VRO::TStream> m_mapRecords;
};

} // namespace VWX
} // namespace KOLVEX
