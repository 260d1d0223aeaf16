// A repository view's shared-folder enumeration: a walk lists the records
// of its stream only (all of them for stream 0), in order, read afresh at
// each GetFirst; with nothing stored it lists none.

#include "VCMFilePath.h"
#include "VROComponentEnum.h"
#include "VROReposView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

VRO::TComponent Link(uint32_t nID, const wchar_t* pszPath)
{
  VRO::TComponent link;
  link.nID = nID;
  link.tPath = VCM::CFilePath(wxString(pszPath));
  link.tSourcePath = VCM::CFilePath(wxString(L"lib"));
  return link;
}

std::vector<uint32_t> Walk(VRO::CReposView& view, uint32_t nStreamID)
{
  VRW::TObjectInvokeRef<VRO::CComponentEnum> components = view.GetComponentEnum(nStreamID);
  std::vector<uint32_t> aIDs;
  if (!components.IsOk())
  {
    ADD_FAILURE() << "no enumeration for stream " << nStreamID;
    return aIDs;
  }
  VRO::TComponent link;
  for (bool bAt = components->GetFirst(link); bAt; bAt = components->GetNext(link))
    aIDs.push_back(link.nID);
  return aIDs;
}

TEST(ComponentEnumTest, AWalkListsItsStreamsRecordsInOrder)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view(new VRO::CReposView(nullptr, 0));
  EXPECT_EQ(Walk(*view.GetObject(), 3), std::vector<uint32_t>{}) << "nothing stored";

  VRO::CComponentEnum::ForceComponents(3, {Link(31, L"a"), Link(32, L"b")});
  VRO::CComponentEnum::ForceComponents(5, {Link(51, L"c")});
  struct TCase
  {
    uint32_t nStreamID;
    std::vector<uint32_t> aIDs;
  } aCases[] = {{3, {31, 32}}, {5, {51}}, {4, {}}, {0, {31, 32, 51}}};
  for (const TCase& tCase : aCases)
    EXPECT_EQ(Walk(*view.GetObject(), tCase.nStreamID), tCase.aIDs) << tCase.nStreamID;

  // GetFirst starts over and reads the list again.
  VRW::TObjectInvokeRef<VRO::CComponentEnum> components = view->GetComponentEnum(3);
  VRO::TComponent link;
  ASSERT_TRUE(components->GetFirst(link));
  ASSERT_TRUE(components->GetNext(link));
  EXPECT_FALSE(components->GetNext(link));
  VRO::CComponentEnum::ClearForcedComponents();
  EXPECT_FALSE(components->GetFirst(link)) << "cleared records are gone from the next walk";
}

} // namespace
} // namespace KOLVEX
