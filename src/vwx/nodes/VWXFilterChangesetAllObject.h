#pragma once
// The filter of the list of all archived changesets: the text goes to the
// node, which asks the server for the changesets that match, so the list
// is never filtered again here.

#include "VWXFilterCommonObject.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CFilterChangesetAllObject : public CFilterCommonObject
{
public:
  CFilterChangesetAllObject(CPerspectivePtr perspective, CArchivedChangesetsAllNodePtr node);

  // Hands the text to the node and asks for its forced refresh; the
  // filter's own text stays empty.
  void SetFilterString(const VCM::CString& strFilter) override;
};

} // namespace VWX
} // namespace KOLVEX
