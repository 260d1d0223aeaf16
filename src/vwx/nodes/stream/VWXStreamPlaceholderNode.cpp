/*
 * Answers a changeset list's questions about one row straight from the change record. Texts are
 * read through GetRecord on each call and not stored by this class, so a replaced record shows the
 * next time the row is asked.
 */
#include "VWXStreamPlaceholderNode.h"

#include "VWXChangesetNode.h"
#include "VWXReposNodeFactory.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_PLACEHOLDER = static_cast<EImageId>(93);

} // namespace

// The base class gets an empty text, since GetTreeTxt is overridden to return the record's ID.
CStreamPlaceholderNode::CStreamPlaceholderNode(CReposNodeFactory* pFactory, const VRO::TChange& record)
  : TRecordNode<VRO::TChange>(NODE_TYPE_STREAM_PLACEHOLDER, pFactory, IMG_PLACEHOLDER, record, VCM::CString(),
                              STYLE_TREE_LEAF)
{
}

VCM::CString CStreamPlaceholderNode::GetTreeTxt() const
{
  return GetRecord().pszID;
}

VCM::CString CStreamPlaceholderNode::GetListColTxt(int nColumn)
{
  const VRO::TChange& change = GetRecord();
  switch (nColumn)
  {
  case CChangesetNode::N_REFNO_COL:
    return change.pszID;
  case CChangesetNode::N_DESC_COL:
    return change.pszDescription;
  case CChangesetNode::N_CLIENT_COL:
    return change.pszClientName;
  case CChangesetNode::N_DATE_COL:
    // The time is shown in the local time zone.
    return change.oTimestamp.Format(wxDateTime::Local);
  default:
    return VCM::CString();
  }
}

bool CStreamPlaceholderNode::CanCheck(CNodePtr)
{
  return false;
}

// The toolkit's colour database answers by value, so the row keeps its own
// copy; one static object serves every row.
bool CStreamPlaceholderNode::GetListItemColour(wxColour*& pColour) const
{
  // Looked up on the first call, so the toolkit's colour database must exist by then. The caller
  // receives a pointer to this shared object and must not delete it.
  static wxColour s_tLightBlue = wxTheColourDatabase->Find(L"LIGHT BLUE");
  pColour = &s_tLightBlue;
  return true;
}

} // namespace VWX
} // namespace KOLVEX
