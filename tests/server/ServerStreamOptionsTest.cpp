// Streams and stream folders from the command line: --stream puts each
// where it says, made from the stream it names; --seed-streams shares its
// streams out over its folders in chains of ten; a name the repository
// holds already, compared ignoring case, or anything unknown stops the
// start with status 2 and a message naming it.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "ReposViewFixture.h"

namespace KOLVEX::SRV::TEST {
namespace {

class ServerStreamOptions : public ReposViewFixture {
protected:
  // The streams of the second repository (the first added after the demo).
  std::vector<WIRE::TStreamRecord> Listed(std::uint32_t repository = 2) {
    // Each call logs in and opens a view of its own, so a listing depends on no session an earlier
    // call left open.
    auto client = LogIn("plain");
    const std::uint16_t view = OpenView(*client, repository);
    EXPECT_NE(view, 0);
    return Fetch<WIRE::TStreamRecord>(*client, HandOut(*client, view, 1, 10));
  }
};

// What a listing says of where each stream stands.
struct TPlace {
  std::string name;
  std::string holder;  // the holding folder's name, "" at the top level
  bool folder;
  std::vector<std::string> ancestors;  // the made-from chain, nearest first
  // EXPECT_EQ compares whole lists of places through this, so the order of the ancestors counts
  // too.
  bool operator==(const TPlace& o) const {
    return name == o.name && holder == o.holder && folder == o.folder && ancestors == o.ancestors;
  }
};

// gtest prints the places of a failed comparison through this; site of the first test reads "site
// in 'web' from shop".
std::ostream& operator<<(std::ostream& out, const TPlace& p) {
  out << p.name << " in '" << p.holder << "'" << (p.folder ? " folder" : "") << " from";
  for (const std::string& a : p.ancestors) {
    out << " " << a;
  }
  return out;
}

// Turns the IDs of a listing into names, so that a test can state what it expects without knowing
// the IDs. The names are gathered in a pass of their own, so a record can refer to one listed
// after it. An ID that the listing does not hold becomes an empty name.
std::vector<TPlace> Places(const std::vector<WIRE::TStreamRecord>& records) {
  std::map<std::uint32_t, std::string> names;
  for (const WIRE::TStreamRecord& r : records) {
    names[r.id] = r.name;
  }
  std::vector<TPlace> places;
  for (const WIRE::TStreamRecord& r : records) {
    TPlace place{r.name, r.parentId == 0 ? "" : names[r.parentId], r.folder, {}};
    for (std::uint32_t up : r.ancestorIds) {
      place.ancestors.push_back(names[up]);
    }
    places.push_back(place);
  }
  return places;
}

// The parts of a --stream value are repository, kind, name, holding folder and source stream, the
// last two optional. An empty folder part, as in demo_fix::demo_dev, keeps the stream at the top
// level and still names a source, and @3 after the source picks the changeset to make it at. Later
// options build on earlier ones here: old goes into web, and legacy is made from site.
TEST_F(ServerStreamOptions, PutsEachStreamAndFolderWhereItSaysMadeFromTheStreamItNames) {
  StartWithUsers({"--repository", "shop:0", "--stream", "shop:folder:web", "--stream", "shop:stream:site:web:shop",
                  "--stream", "shop:folder:old:web", "--stream", "shop:stream:legacy:old:site", "--stream",
                  "shop:stream:spare", "--stream", "demo:stream:demo_fix::demo_dev", "--stream",
                  "demo:stream:demo_early::demo_dev@3"});
  const std::vector<WIRE::TStreamRecord> shop = Listed();
  EXPECT_EQ(Places(shop), (std::vector<TPlace>{{"shop", "", false, {}},
                                               {"web", "", true, {}},
                                               {"site", "web", false, {"shop"}},
                                               {"old", "web", true, {}},
                                               {"legacy", "old", false, {"site", "shop"}},
                                               {"spare", "", false, {}}}));
  for (const WIRE::TStreamRecord& r : shop) {
    EXPECT_EQ(r.rootFolderId == 0, r.folder) << r.name << ": each stream has its root folder, no folder has one";
  }
  // A stream's path follows the streams it was made from, not its folder: legacy is held by old,
  // yet its path runs through shop and site. A folder's path follows the folders that hold it.
  EXPECT_EQ(shop[4].path, "shop/site/legacy");
  EXPECT_EQ(shop[3].path, "web/old");
  const std::vector<WIRE::TStreamRecord> demo = Listed(1);
  ASSERT_GE(demo.size(), 2u);
  // The listing ends with the two added streams in the order of their options, so demo_fix is last
  // but one.
  const WIRE::TStreamRecord& fix = demo[demo.size() - 2];
  ASSERT_EQ(fix.name, "demo_fix");
  EXPECT_EQ(fix.lastParentRefNo, 9u) << "demo_dev's last changeset when it was made";
  EXPECT_EQ(fix.path, "demo/demo_dev/demo_fix");
  ASSERT_EQ(demo.back().name, "demo_early");
  EXPECT_EQ(demo.back().lastParentRefNo, 3u) << "the changeset of demo_dev it was made at";
  EXPECT_EQ(demo.back().path, "demo/demo_dev/demo_early");
}

TEST_F(ServerStreamOptions, SeedsFoldersOfStreamsInChainsOfTen) {
  StartWithUsers({"--repository", "bench:0", "--seed-streams", "bench:25:2"});
  const std::vector<TPlace> places = Places(Listed());
  // The repository's own stream, the two folders and the 25 seeded streams.
  ASSERT_EQ(places.size(), 1u + 2u + 25u);
  std::map<std::string, int> held;
  for (const TPlace& p : places) {
    // The stream bench stands at the top level and would add an entry under the empty name.
    if (!p.folder && p.name != "bench") {
      ++held[p.holder];
    }
  }
  // 25 streams over two folders leave one over, which the first folder takes.
  EXPECT_EQ(held, (std::map<std::string, int>{{"bench_folder1", 13}, {"bench_folder2", 12}}));
  struct TChainCase {
    std::string name;
    std::vector<std::string> ancestors;
  };
  // Both ends of a chain are covered: bench_s10 is the tenth link and has nine seeded ancestors
  // before bench, while bench_s11 starts again from bench. The last chain is a short one, from
  // bench_s21 to bench_s25.
  const std::vector<TChainCase> chains = {
      {"bench_s1", {"bench"}},
      {"bench_s2", {"bench_s1", "bench"}},
      {"bench_s10", {"bench_s9", "bench_s8", "bench_s7", "bench_s6", "bench_s5", "bench_s4", "bench_s3", "bench_s2",
                     "bench_s1", "bench"}},
      {"bench_s11", {"bench"}},
      {"bench_s14", {"bench_s13", "bench_s12", "bench_s11", "bench"}},
      {"bench_s25", {"bench_s24", "bench_s23", "bench_s22", "bench_s21", "bench"}},
  };
  for (const TChainCase& c : chains) {
    const auto it = std::find_if(places.begin(), places.end(), [&](const TPlace& p) { return p.name == c.name; });
    // Has to stop the test here, because the next line reads through the iterator.
    ASSERT_NE(it, places.end()) << c.name;
    EXPECT_EQ(it->ancestors, c.ancestors) << c.name;
  }
}

TEST_F(ServerStreamOptions, ALoopedFolderIsListedAgainInsideItselfAndInsideTheFoldersItHolds) {
  StartWithUsers({"--looped-stream-folder", "releases"});
  const std::vector<WIRE::TStreamRecord> demo = Listed(1);
  ASSERT_EQ(demo.size(), 10u + 2u);
  std::vector<std::pair<std::string, std::uint32_t>> extra;
  // The demo's own ten records come first, so whatever follows them was added by the loop.
  for (std::size_t n = 10; n < demo.size(); ++n) {
    extra.emplace_back(demo[n].name, demo[n].parentId);
  }
  // 4 is the ID of releases itself and 6 that of archive, the folder inside it.
  EXPECT_EQ(extra, (std::vector<std::pair<std::string, std::uint32_t>>{{"releases", 4}, {"releases", 6}}))
      << "inside itself, then inside archive";
  EXPECT_EQ(demo[3].name, "releases");
  EXPECT_EQ(demo[3].parentId, 0u) << "its own record stays where it was";
}

// One command line that the server must refuse. The label becomes part of the test's name, so it
// has to be unique and made of letters, digits and underscores; the message is a piece of the
// expected error text, not the whole of it.
struct TRefusal {
  const char* label;
  std::vector<std::string> args;
  std::string message;
};

class ServerStreamRefusals : public ServerFixture, public ::testing::WithParamInterface<TRefusal> {};

TEST_P(ServerStreamRefusals, StopTheStartNamingTheProblem) {
  // The demo is seeded in each case, since most of the refused options name its streams and
  // folders.
  std::vector<std::string> args = {"--data", m_dir.File("data"), "--port", "0", "--seed-demo"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  CServerProcess server(args, m_dir.File("stderr.txt"));
  EXPECT_EQ(server.Port(), 0) << "it listened";
  // Waiting for the exit comes before reading stderr, so the message is complete when it is
  // searched.
  EXPECT_EQ(server.WaitExit(std::chrono::seconds(10)), std::optional<int>(2));
  EXPECT_NE(m_dir.Read("stderr.txt").find(GetParam().message), std::string::npos) << m_dir.Read("stderr.txt");
}

// Streams and folders share one set of names, so a folder cannot take a stream's name either, and
// the message quotes the name as the refused option spells or makes it: B_S3 is there, b_s3 is
// reported. Where a folder is wanted a stream does not count, nor a folder where a source is
// wanted. Changeset 3 exists, as the first test makes demo_early at it, but belongs to demo_dev
// and not to demo_test. In ::@3 no stream stands before the @, so the whole part is taken as a
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerStreamRefusals,
    ::testing::Values(
        TRefusal{"stream_named_as_a_stream", {"--stream", "demo:stream:DEMO_dev"}, "holds 'DEMO_dev' already"},
        TRefusal{"folder_named_as_a_folder", {"--stream", "demo:folder:Releases"}, "holds 'Releases' already"},
        TRefusal{"folder_named_as_a_stream", {"--stream", "demo:folder:demo_Test"}, "holds 'demo_Test' already"},
        TRefusal{"twice_on_one_line",
                 {"--stream", "demo:stream:fresh", "--stream", "demo:folder:FRESH"},
                 "holds 'FRESH' already"},
        TRefusal{"seed_over_a_stream",
                 {"--repository", "b:0", "--stream", "b:stream:B_S3", "--seed-streams", "b:5:1"},
                 "--seed-streams: the repository holds 'b_s3' already"},
        TRefusal{"unknown_repository", {"--stream", "nowhere:stream:x"}, "no repository 'nowhere'"},
        TRefusal{"unknown_folder", {"--stream", "demo:stream:x:attic"}, "no stream folder 'attic'"},
        TRefusal{"a_stream_is_no_folder", {"--stream", "demo:stream:x:demo_dev"}, "no stream folder 'demo_dev'"},
        TRefusal{"unknown_source", {"--stream", "demo:stream:x::ghost"}, "no stream 'ghost'"},
        TRefusal{"a_folder_is_no_source", {"--stream", "demo:stream:x::releases"}, "no stream 'releases'"},
        TRefusal{"a_changeset_of_another_stream",
                 {"--stream", "demo:stream:x::demo_test@3"},
                 "no changeset 3 of 'demo_test' to make 'x' at"},
        TRefusal{"a_changeset_alone_is_no_source", {"--stream", "demo:stream:x::@3"}, "no stream '@3'"},
        TRefusal{"bad_kind", {"--stream", "demo:branch:x"}, "--stream needs"},
        TRefusal{"slash_in_name", {"--stream", "demo:stream:a/b"}, "'a/b' is no stream name"},
        TRefusal{"seed_without_folders_count", {"--seed-streams", "demo:5"}, "--seed-streams needs"}),
    [](const ::testing::TestParamInfo<TRefusal>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace KOLVEX::SRV::TEST
