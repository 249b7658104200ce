// A screen's history of what it said: one entry per handler run, the last 20,
// walked back one entry per repeat until something new is said.
#include <gtest/gtest.h>

#include "SpokenHistory.h"

namespace {

using spoken::Entry;
using spoken::History;
using spoken::Sound;

Sound File(const std::string& path) { return {Sound::Kind::Recording, path}; }
Sound Text(const std::string& text) { return {Sound::Kind::Speech, text}; }

TEST(SpokenHistoryTest, WhatOneRunSaysIsOneEntryInOrderAndARunThatGoesOnAfterALaterOneKeepsItsOwn) {
  History history;
  history.Said(1, File("Editor de Texto.mp3"));
  history.Said(1, File("Arquivo.mp3"));
  history.Said(2, File("65.mp3"));          // a key typed while the announcement waits
  history.Said(1, File("Editar.mp3"));      // the announcement goes on after the echo
  history.Said(3, Text("casa"));
  EXPECT_EQ(history.Size(), 3u);
  EXPECT_EQ(history.StepBack(), (Entry{Text("casa")}));
  EXPECT_EQ(history.StepBack(), (Entry{File("65.mp3")}));
  EXPECT_EQ(history.StepBack(), (Entry{File("Editor de Texto.mp3"), File("Arquivo.mp3"), File("Editar.mp3")}));
  EXPECT_EQ(history.StepBack(), std::nullopt);  // the oldest was said: the start of the list
  EXPECT_EQ(history.StepBack(), std::nullopt);
}

TEST(SpokenHistoryTest, SomethingNewStartsTheWalkAgainFromTheNewest) {
  History history;
  history.Said(1, File("a.mp3"));
  history.Said(2, File("b.mp3"));
  EXPECT_EQ(history.StepBack(), (Entry{File("b.mp3")}));
  history.Said(2, File("b2.mp3"));  // the same run going on is nothing new
  EXPECT_EQ(history.StepBack(), (Entry{File("a.mp3")}));
  history.Said(3, File("c.mp3"));
  EXPECT_EQ(history.StepBack(), (Entry{File("c.mp3")}));
  EXPECT_EQ(history.StepBack(), (Entry{File("b.mp3"), File("b2.mp3")}));
}

TEST(SpokenHistoryTest, KeepsTheLastTwentyEntries) {
  History history;
  for (std::uint64_t run = 1; run <= 25; ++run) history.Said(run, File(std::to_string(run) + ".mp3"));
  EXPECT_EQ(history.Size(), History::kCapacity);
  std::vector<std::string> walked;
  while (auto entry = history.StepBack()) walked.push_back(entry->front().what);
  ASSERT_EQ(walked.size(), 20u);
  EXPECT_EQ(walked.front(), "25.mp3");
  EXPECT_EQ(walked.back(), "6.mp3");
  // A run whose entry was dropped begins a new one.
  history.Said(1, File("late.mp3"));
  EXPECT_EQ(history.StepBack(), (Entry{File("late.mp3")}));
}

TEST(SpokenHistoryTest, ARepeatIsNotKeptButWhatIsSaidInsideItIs) {
  History history;
  history.Said(1, File("a.mp3"));
  history.BeginRepeat(2);
  history.Said(2, File("a.mp3"));      // the repeat itself
  history.Said(3, File("66.mp3"));     // a key typed while the repeat plays
  history.BeginRepeat(4);              // a repeat inside that key's wait
  history.Said(4, File("66.mp3"));
  history.EndRepeat();
  history.Said(2, File("a.mp3"));
  history.EndRepeat();
  EXPECT_EQ(history.Size(), 2u);
  EXPECT_EQ(history.StepBack(), (Entry{File("66.mp3")}));
  EXPECT_EQ(history.StepBack(), (Entry{File("a.mp3")}));
  history.Said(2, File("b.mp3"));  // the run is no repeat any more
  EXPECT_EQ(history.Size(), 3u);
}

TEST(SpokenHistoryTest, AnEmptyHistoryIsAtItsStart) {
  History history;
  EXPECT_EQ(history.StepBack(), std::nullopt);
}

}  // namespace
