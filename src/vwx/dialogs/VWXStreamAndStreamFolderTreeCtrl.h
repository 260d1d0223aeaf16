#pragma once
// The Streams page of the tabbed picker: the picker tree rooted at the
// repository's Streams node, preselecting a stream by opening the stream
// folders that hold it, one by one.

#include "VWXStreamSelectionTree.h"

namespace KOLVEX {
namespace VWX {

class CStreamAndStreamFolderTreeCtrl : public CStreamSelectionTree
{
public:
  CStreamAndStreamFolderTreeCtrl(wxWindow* pParent, CPerspectivePtr perspective, CReposNodeFactory* pFactory,
                                 uint32_t nFlags);

  using CStreamSelectionTree::SetSelection;
  // Stream 0 clears the selection and answers false; offline, or for a
  // stream the server lacks or whose holding folders go round, false.
  bool SetSelection(const unsigned int& nStreamID, const VCM::CFilePath& folder) override;
  bool SetSelection(const VRO::TStreamData& item, const VCM::CFilePath& folder) override;
};

} // namespace VWX
} // namespace KOLVEX
