/*
 * Builds a demo file's history by replaying a fixed list of line edits in memory and committing
 * the full text after each one. Every commit is then stamped with the client and time of its
 * version. The order of kVersions matters, because each entry counts lines in the result of the
 * one before. Nothing is written when the repository or stream is missing or the file is already
 * there, so a later run adds no second history.
 */
#include "SRVGuideSeed.h"

#include <sstream>
#include <string>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVChangesetClientTable.h"
#include "SRVStatement.h"
#include "SRVStreamMaker.h"

namespace KOLVEX::SRV {

namespace {

const char kPath[] = "guide.txt";

// Each version is the one before with `removed` lines from `at` replaced
// by the lines of `inserted`; every line text is distinct, so each line has
// one place it came from.
struct TVersion {
  const char* description;
  const char* client;
  std::int64_t time;
  // Zero-based index into the previous version's lines. at + removed must not pass its end; at
  // equal to the line count appends.
  std::size_t at;
  std::size_t removed;
  const char* inserted;
};

// Each at 10:00 UTC: 2024-01-15, 2024-03-01, 2024-05-20, 2024-08-02,
// 2024-10-11 and 2024-12-03.
const TVersion kVersions[] = {
    {"Start the guide", "demo@localhost", 1705312800, 0, 0,
     "The demo guide\n"
     "This file shows who last changed each line.\n"
     "Streams hold the files of a project.\n"
     "Each changeset records one change.\n"
     "Old note: the server runs on this machine.\n"
     "Old note: nothing is sent anywhere else.\n"
     "Ask the help for more.\n"
     "The end of the guide.\n"},
    {"Explain workspaces", "lead@buildhost", 1709287200, 4, 0,
     "A workspace holds your own copy of a stream.\n"
     "You edit files in a workspace.\n"
     "Submitting sends your changes to the stream.\n"},
    {"Fix the title", "demo@localhost", 1716199200, 0, 1, "The guide to the demo\n"},
    {"Drop the old note", "lead@buildhost", 1722592800, 7, 2, ""},
    {"Add the merging section", "demo@localhost", 1728640800, 9, 0,
     "Merging\n"
     "A merge brings changes from one stream to another.\n"
     "Conflicts are settled line by line.\n"
     "The merge view shows both sides and the result.\n"},
    {"Reword the workspace lines", "lead@buildhost", 1733220000, 5, 1, "You edit the files of a workspace on disk.\n"},
};

// getline adds no empty line after a final newline, and empty text gives no lines at all, which
// makes an entry with an empty insert a pure deletion.
std::vector<std::string> Lines(const char* text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

}  // namespace

void CGuideSeed::Add() {
  CStatement demo(m_db, "SELECT id FROM repository WHERE name = 'demo'");
  if (!demo.Step()) {
    return;
  }
  const long long test = CStreamMaker(m_db).IdOf(demo.Int(0), "demo_test");
  if (test == 0) {
    return;
  }
  const auto stream = static_cast<std::uint32_t>(test);
  if (CChangeTable(m_db).Files(stream).count(kPath) != 0) {
    return;
  }
  std::vector<std::string> lines;
  for (const TVersion& version : kVersions) {
    // Taken before the edit. No version leaves the list empty, so this holds just for the first,
    // which adds the file while the later ones edit it.
    const bool first = lines.empty();
    const auto at = lines.begin() + static_cast<std::ptrdiff_t>(version.at);
    const std::vector<std::string> inserted = Lines(version.inserted);
    lines.insert(lines.erase(at, at + static_cast<std::ptrdiff_t>(version.removed)), inserted.begin(), inserted.end());
    const std::uint32_t id =
        CChangeTable(m_db).Commit(stream, version.description, "", {{kPath, first ? "add" : "edit", Joined(lines)}});
    CChangesetClientTable(m_db).Stamp(id, version.client, version.time);
  }
}

}  // namespace KOLVEX::SRV
