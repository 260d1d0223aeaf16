#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "SRVLimits.h"
#include "SRVLoginOptions.h"
#include "SRVServerDetails.h"

namespace KOLVEX::SRV {

// The command line. Parse throws EStartupError with a message naming the
// offending option; --help sets helpRequested and nothing else is checked.
class COptions {
public:
  static COptions Parse(const std::vector<std::string>& args);
  static std::string Usage();

  bool helpRequested = false;
  std::string dataDir;
  std::uint16_t port = 0;
  std::string logFile;
  std::string scriptFile;
  unsigned keepAliveMs = 0;  // 0: no keep-alive
  std::uint32_t keepAliveStart = 1;
  bool seedDemo = false;  // fill an empty store with the demo repository
  // --seed-merge-issues: the demo's two bugs naming demo_dev's changesets 2
  // and 3 and the issue view "Open bugs" (CMergeIssueSeed), after the seed.
  bool seedMergeIssues = false;
  TServerDetails details;
  TLoginOptions login;
  TLimits limits;
  // Test only: kill the process after this statement of this method.
  std::optional<std::pair<std::uint16_t, unsigned>> killAfterStatement;
  // In command-line order; each takes the next line of standard input.
  std::vector<TUserToAdd> usersToAdd;
  // --repository NAME:FLAGS, in command-line order, after the demo seed.
  std::vector<std::pair<std::string, std::uint32_t>> repositories;
  // --project-item REPOSITORY:KIND:NAME[:DESCRIPTION], in command-line order.
  struct TProjectItem {
    std::string repository;
    std::uint32_t kind = 0;
    std::string name;
    std::string description;
    // --item-owner, --item-state, --item-priority, --item-stream-parent,
    // --item-stream
    std::string owner;
    std::uint32_t state = 0;
    std::uint32_t priority = 3;
    std::string streamParent;
    std::string linkedStream;
  };
  std::vector<TProjectItem> projectItems;
  // --seed-issues REPOSITORY:N[:USER], in command-line order, after the users.
  struct TIssueSeed {
    std::string repository;
    std::uint32_t count = 0;
    std::optional<std::string> user;
  };
  std::vector<TIssueSeed> issueSeeds;
  // --seed-issue-type REPOSITORY:NAME:FIELDS[:USER], in command-line order,
  // after the users: a type of FIELDS fields, its form and one issue.
  struct TFieldsTypeSeed {
    std::string repository;
    std::string name;
    std::uint32_t fields = 0;
    std::optional<std::string> user;
  };
  std::vector<TFieldsTypeSeed> fieldsTypeSeeds;
  // --seed-linked-issues STREAM:N: N Bug issues whose history names the
  // stream's last changeset, for the benchmarks of merges by issue.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> linkedIssueSeeds;
  // --seed-review USER: the demo's issue type Review and the review issue
  // of demo_dev's review changeset, the user's; after the users.
  std::optional<std::string> reviewSeedUser;
  // --import STREAM:DIR: the folder's files as one changeset of the stream.
  std::vector<std::pair<std::uint32_t, std::string>> imports;
  // --stream-lock STREAM:USER: the stream locked by that user ID, known to
  // the server or not (a holder the server has since forgotten).
  std::vector<std::pair<std::uint32_t, std::uint32_t>> streamLocks;
  // --seed-changesets STREAM:N:ITEMS: N changesets of ITEMS file edits each.
  struct TBulkSeed {
    std::uint32_t streamId = 0;
    std::uint32_t count = 0;
    std::uint32_t items = 0;
  };
  std::vector<TBulkSeed> bulkSeeds;
  // --load-history STREAM:PATH:LIST: a file's history from version files,
  // one changeset each, after the imports and the bulk seeds.
  struct THistoryLoad {
    std::uint32_t streamId = 0;
    std::string path;
    std::string list;
  };
  std::vector<THistoryLoad> historyLoads;
  // --stream REPOSITORY:KIND:NAME[:FOLDER[:FROM]], in command-line order,
  // after the repositories: KIND stream or folder.
  struct TStream {
    std::string repository;
    bool folder = false;
    std::string name;
    std::string holder;
    std::string from;
    // FROM@N: made at the source's changeset N rather than at its last.
    std::uint32_t fromChangeset = 0;
  };
  std::vector<TStream> streams;
  // --seed-streams REPOSITORY:STREAMS:FOLDERS, after the --stream ones.
  struct TStreamSeed {
    std::string repository;
    std::uint32_t streams = 0;
    std::uint32_t folders = 0;
  };
  std::vector<TStreamSeed> streamSeeds;

  static const std::vector<std::string>& UserFlagNames();

private:
  void Apply(const std::string& name, const std::vector<std::string>& args, std::size_t& i);
  bool ApplySwitch(const std::string& name);
  void ApplyItemValue(const std::string& name, const std::string& value);
  static constexpr std::size_t kMaxItemName = 255;
  bool ApplyDetail(const std::string& name, const std::string& value);
  bool ApplyLogin(const std::string& name, const std::string& value);
  bool ApplyLimit(const std::string& name, const std::string& value);
  bool ApplyContent(const std::string& name, const std::string& value);
  bool ApplyStreams(const std::string& name, const std::string& value);
  void ApplyUserFlags(const std::string& value);
  static std::uint64_t Number(const std::string& name, const std::string& text, std::uint64_t max);
  static TFieldsTypeSeed FieldsTypeSeed(const std::string& name, const std::string& value);
  static std::uint64_t Positive(const std::string& name, const std::string& text, std::uint64_t max);

  std::string m_profile;
};

}  // namespace KOLVEX::SRV
