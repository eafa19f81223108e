#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "form/user_store.h"
#include "temporary_folder.h"

namespace nuvelo {
namespace {

using testing_support::TemporaryFolder;

// Places written as "name=longitude", the other fields fixed.
std::vector<SavedPlace> Places(std::initializer_list<const char*> texts) {
  std::vector<SavedPlace> places;
  for (const std::string text : texts) {
    const std::size_t equals = text.find('=');
    places.push_back({text.substr(0, equals), {text.substr(equals + 1), "35", "0"}});
  }
  return places;
}

std::string Texts(const std::vector<SavedPlace>& places) {
  std::string text;
  for (const SavedPlace& place : places) text += (text.empty() ? "" : " ") + place.Name + "=" + place.Place.Longitude;
  return text;
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(MergeSavedPlaces, TakesThisWindowsChangeAndKeepsEveryOtherSave) {
  struct Case {
    const char* what;
    std::vector<SavedPlace> onDisk, before, after;
    const char* expected;
  };
  // clang-format off
  const Case kCases[] = {
      {"added elsewhere",              Places({"A=1", "B=1", "C=1"}), Places({"A=1", "B=1"}), Places({"A=1", "B=1"}),        "A=1 B=1 C=1"},
      {"added here and elsewhere",     Places({"A=1", "C=1"}),        Places({"A=1"}),        Places({"A=1", "D=1"}),        "A=1 D=1 C=1"},
      {"deleted here",                 Places({"A=1", "B=1", "C=1"}), Places({"A=1", "B=1"}), Places({"B=1"}),               "B=1 C=1"},
      {"deleted elsewhere",            Places({"B=1"}),               Places({"A=1", "B=1"}), Places({"A=1", "B=1"}),        "B=1"},
      {"changed elsewhere",            Places({"A=2"}),               Places({"A=1"}),        Places({"A=1"}),               "A=2"},
      {"changed here and elsewhere",   Places({"A=2"}),               Places({"A=1"}),        Places({"A=3"}),               "A=3"},
      {"changed here, deleted there",  Places({}),                    Places({"A=1"}),        Places({"A=3"}),               "A=3"},
      {"renamed here, keeps its place", Places({"A=1", "B=1", "C=1"}), Places({"A=1", "B=1"}), Places({"X=1", "B=1"}),       "X=1 B=1 C=1"},
      {"file emptied elsewhere",       Places({}),                    Places({"A=1", "B=1"}), Places({"A=1", "B=1", "D=1"}), "D=1"},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Texts(MergeSavedPlaces(c.onDisk, c.before, c.after)), c.expected);
  }
}

TEST(MergePlaceSettings, TakesTheChoicesThisWindowChanged) {
  PlaceSettings before;
  PlaceSettings onDisk;  // another window: remembers the options, and ran at 札幌
  onDisk.RememberOptions = true;
  onDisk.LastRow = 2;
  onDisk.LastPlace = {"141.3469", "43.0642", "0"};
  PlaceSettings after = before;  // this window: a saved start place, and today at start-up
  after.Start = StartPlace::Saved;
  after.StartName = "自宅";
  after.ComputeToday = true;
  onDisk.ShowRekichu = false;  // hidden in the other window, left as it was here
  const PlaceSettings merged = MergePlaceSettings(onDisk, before, after);
  EXPECT_EQ(merged.Start, StartPlace::Saved);
  EXPECT_EQ(merged.StartName, "自宅");
  EXPECT_TRUE(merged.ComputeToday);
  EXPECT_FALSE(merged.ShowRekichu);
  EXPECT_TRUE(merged.RememberOptions);
  EXPECT_EQ(merged.LastRow, 2);
  EXPECT_EQ(merged.LastPlace.Latitude, "43.0642");

  // The last place is one choice: a run here at 那覇's row replaces the row and the fields together.
  after.LastRow = 46;
  after.LastPlace = {"127.6809", "26.2124", "0"};
  const PlaceSettings ran = MergePlaceSettings(onDisk, before, after);
  EXPECT_EQ(ran.LastRow, 46);
  EXPECT_EQ(ran.LastPlace.Longitude, "127.6809");
  EXPECT_EQ(ran.LastPlace.Latitude, "26.2124");
  // Hiding the 暦注 here is taken over the other window's choice.
  after.ShowRekichu = false;
  onDisk.ShowRekichu = true;
  EXPECT_FALSE(MergePlaceSettings(onDisk, before, after).ShowRekichu);
}

// Two stores on one folder, as two windows: interleaved saves of both keep every change of each.
TEST(UserStore, TwoStoresOnOneFolderKeepEachOthersChanges) {
  TemporaryFolder folder;
  UserStore first(folder.Path() / "nuvelo");
  UserStore second(folder.Path() / "nuvelo");
  std::vector<std::string> problems;
  std::vector<SavedPlace> firstKnows = first.Read().Places;
  std::vector<SavedPlace> secondKnows = second.Read().Places;

  firstKnows = first.SavePlaces(firstKnows, Places({"A=1"}), problems);
  secondKnows = second.SavePlaces(secondKnows, Places({"B=2"}), problems);
  EXPECT_EQ(Texts(secondKnows), "B=2 A=1");
  firstKnows = first.SavePlaces(firstKnows, Places({}), problems);  // the first deletes A
  EXPECT_EQ(Texts(firstKnows), "B=2");
  secondKnows = second.SavePlaces(secondKnows, Places({"B=2", "A=1", "C=3"}), problems);
  EXPECT_EQ(Texts(secondKnows), "B=2 C=3");  // A stays deleted

  PlaceSettings firstSettings;
  PlaceSettings changed = firstSettings;
  changed.Start = StartPlace::Last;
  first.SaveSettings(firstSettings, changed, problems);
  PlaceSettings secondSettings;
  PlaceSettings remembered = secondSettings;
  remembered.RememberOptions = true;
  second.SaveSettings(secondSettings, remembered, problems);

  const UserStore::Contents read = UserStore(folder.Path() / "nuvelo").Read();
  EXPECT_EQ(Texts(read.Places), "B=2 C=3");
  EXPECT_EQ(read.Settings.Start, StartPlace::Last);
  EXPECT_TRUE(read.Settings.RememberOptions);
  EXPECT_TRUE(read.Problems.empty());
  EXPECT_TRUE(problems.empty());
}

// The planner's targets are a file of their own beside the places, merged as they are, and a damaged
// one is set aside under its own name.
TEST(UserStore, TargetsHaveTheirOwnFileMergedAsThePlacesAre) {
  TemporaryFolder folder;
  UserStore first(folder.Path() / "nuvelo");
  UserStore second(folder.Path() / "nuvelo");
  std::vector<std::string> problems;
  std::vector<SavedPlace> firstKnows = first.SaveTargets({}, Places({"塔=139.8"}), problems);
  std::vector<SavedPlace> places = first.SavePlaces({}, Places({"家=139.7"}), problems);
  EXPECT_EQ(Texts(second.SaveTargets({}, Places({"山=138.7"}), problems)), "山=138.7 塔=139.8");
  EXPECT_EQ(Texts(first.SaveTargets(firstKnows, Places({}), problems)), "山=138.7");  // the first deletes 塔
  EXPECT_EQ(Texts(second.ReadTargets(problems)), "山=138.7");
  EXPECT_EQ(Texts(second.Read().Places), "家=139.7");
  EXPECT_TRUE(FileText(folder.Path() / "nuvelo" / "targets.txt").starts_with("# nuvelo 目標: "));
  EXPECT_TRUE(problems.empty());

  std::ofstream(folder.Path() / "nuvelo" / "targets.txt") << "山\t138.7\n";
  EXPECT_TRUE(first.ReadTargets(problems).empty());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("目標のファイル"), std::string::npos) << problems[0];
  EXPECT_EQ(Texts(first.Read().Places), "家=139.7");
}

// Saves at the same time from two threads, each with a store of its own: the lock keeps each read,
// merge and write whole, so no place is lost.
TEST(UserStore, SavesAtTheSameTimeLoseNothing) {
  TemporaryFolder folder;
  constexpr int kPlacesEach = 40;
  const auto addPlaces = [&](const std::string& prefix) {
    UserStore store(folder.Path() / "nuvelo");
    std::vector<std::string> problems;
    std::vector<SavedPlace> known;
    for (int i = 0; i < kPlacesEach; ++i) {
      std::vector<SavedPlace> after = known;
      after.push_back({prefix + std::to_string(i), {"139", "35", "0"}});
      known = store.SavePlaces(known, after, problems);
    }
  };
  std::thread a(addPlaces, "東");
  std::thread b(addPlaces, "西");
  a.join();
  b.join();
  EXPECT_EQ(UserStore(folder.Path() / "nuvelo").Read().Places.size(), std::size_t{2 * kPlacesEach});
}

// A damaged file is set aside whole, reported once in a few lines, and what could be read of it is
// written back; a named pipe in its place is reported, never opened.
TEST(UserStore, SetsADamagedFileAsideAndRefusesAPipe) {
  TemporaryFolder folder;
  const std::filesystem::path nuvelo = folder.Path() / "nuvelo";
  std::filesystem::create_directories(nuvelo);
  std::string damaged = "自宅\t139.7\t35.6\t40\n";
  for (int i = 0; i < 1000; ++i) damaged += "壊れた行\n";
  std::ofstream(nuvelo / "places.txt", std::ios::binary) << damaged;
  UserStore store(nuvelo);
  const UserStore::Contents read = store.Read();
  EXPECT_EQ(Texts(read.Places), "自宅=139.7");
  ASSERT_EQ(read.Problems.size(), 1u);
  const std::string& message = read.Problems[0];
  EXPECT_NE(message.find((nuvelo / "places.txt").string() + " は壊れていました"), std::string::npos) << message;
  EXPECT_NE(message.find("2 行目"), std::string::npos) << message;
  EXPECT_NE(message.find("ほか 995 件の問題があります"), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 6);
  EXPECT_EQ(FileText(nuvelo / "places.txt").find("壊れた行"), std::string::npos);
  std::size_t asideFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(nuvelo)) {
    if (entry.path().filename().string().starts_with("places.txt.damaged-")) {
      ++asideFiles;
      EXPECT_EQ(FileText(entry.path()), damaged);
    }
  }
  EXPECT_EQ(asideFiles, 1u);
  EXPECT_TRUE(store.Read().Problems.empty());

  std::filesystem::remove(nuvelo / "settings.txt");
  ASSERT_EQ(::mkfifo((nuvelo / "settings.txt").c_str(), 0600), 0);
  const UserStore::Contents piped = store.Read();
  ASSERT_EQ(piped.Problems.size(), 1u);
  EXPECT_NE(piped.Problems[0].find("通常のファイルではない"), std::string::npos) << piped.Problems[0];
  std::vector<std::string> problems;
  PlaceSettings changed;
  changed.Decimals = true;
  EXPECT_THROW(store.SaveSettings(PlaceSettings{}, changed, problems), FileError);
}

// A folder that cannot be made is reported with the system's reason.
TEST(UserStore, SaysWhyAFolderCannotBeMade) {
  TemporaryFolder folder;
  std::ofstream(folder.Path() / "config") << "a file where a folder belongs";
  UserStore store(folder.Path() / "config" / "nuvelo");
  EXPECT_TRUE(store.Read().Places.empty());
  std::vector<std::string> problems;
  try {
    store.SavePlaces({}, Places({"A=1"}), problems);
    ADD_FAILURE() << "saved";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("を作れません：途中の名前がフォルダーではありません"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace nuvelo
