#pragma once
// What a workspace file operation answers: 0 for done, else the reason.

namespace KOLVEX {
namespace VRW {

enum TFileResult : unsigned int
{
  frSuccess = 0,
  frFailed = 1,
  frAlreadyAdded = 2,
  frNotControlled = 3,
  frLocalFileMissing = 4,
  frAlreadyCheckedOut = 5,
  frLockedByOther = 6,
  frNotCheckedOut = 7,
  frUnresolvedConflicts = 8,
  frContentsChanged = 9,
  frUnchanged = 10,
  frAddedFile = 11,
  frPendingReview = 12,
  frStaticSharedFolder = 13
};

} // namespace VRW
} // namespace KOLVEX
