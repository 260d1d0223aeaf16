#pragma once
// What an issue field holds, and so which controls of a form may show it.

namespace KOLVEX {
namespace VDB {

enum TIssueValueType
{
  issueValueString = 0,
  issueValueInteger = 1,
  issueValueBool = 2,
  issueValueEnumeration = 3,
  issueValueDate = 4,
  issueValueUsers = 5,
  issueValueNone = 6
};

} // namespace VDB
} // namespace KOLVEX
