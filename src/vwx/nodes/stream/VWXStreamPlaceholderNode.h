#pragma once
// A row of a stream's changeset lists for a change record that has no
// changeset ID yet: its ID text, description, client and time, drawn in
// light blue and never checked. The factory keeps one per stream and hands
// it the newest record.

#include "VROChange.h"
#include "VWXRecordNode.h"

class wxColour;

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamPlaceholderNode : public TRecordNode<VRO::TChange>
{
public:
  CStreamPlaceholderNode(CReposNodeFactory* pFactory, const VRO::TChange& record);

  VCM::CString GetTreeTxt() const override;
  // Numbered as the changeset lists number theirs; the stream column and
  // any other are empty.
  VCM::CString GetListColTxt(int nColumn) override;
  bool CanCheck(CNodePtr child) override;
  // One colour object for every row, looked up once.
  bool GetListItemColour(wxColour*& pColour) const override;
};

} // namespace VWX
} // namespace KOLVEX
