#pragma once
// The data behind a changeset window of a shelved changeset of a stream.
// Its items come from the server's shelveset: an added file shows its
// shelved bytes, an edited one the revision it was shelved against beside
// the shelved bytes, a deleted one the revision it deleted. Nothing of it
// is editable.

#include "VWXChangesetDlgStreamData.h"

namespace KOLVEX {
namespace VWX {

class CChangesetDlgViewShelvesetData : public CChangesetDlgStreamData
{
public:
  CChangesetDlgViewShelvesetData(const VRO::TChange& change, CStreamNodeFactory* pStreamFactory);

  bool CanEditDescription() const override { return false; }
  // "shelveset/<number>".
  VCM::CString GetDisplayChange() const override;
  VCM::CString GetDisplayStatus() const override { return L"shelved"; }
  // The shelved changeset's node, listed as the window's fetch stands.
  CNodePtr GetNode(bool& bEnableChecks) override;
  wxWindow* CreateWindowFromAddChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromEditChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromDeleteChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;

  // The shelved bytes of the item written into the window's temporary
  // directory, with their file type; false offline or when the server or
  // the core refused them. A test seam.
  virtual bool FetchShelvedFile(const VRO::TChangeItem& item, VCM::CString& strFile, VDB::TMIMERecord& type);

protected:
  // The shelveset's items.
  CChangesetItemsFetch::TEnumerate MakeItemsEnumerate() const override;
};

} // namespace VWX
} // namespace KOLVEX
