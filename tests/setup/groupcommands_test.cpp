/*
 * Checks the command texts Setup builds for the program manager, the values those commands refuse,
 * and the order in which sendGroupCommands and fetchGroups talk to a manager. ScriptedManager
 * gives openConversation and sendCommand answers from queues that fall back to fixed defaults,
 * records every call in a log, and maps commands to failure texts. The sending tests then count
 * and order the log entries to pin down how many times opening and sending are tried, and which
 * failure texts come back.
 */
#include "setup/groupcommands.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace tvx {
namespace {

TEST(GroupCommands, TextsAreExact) {
  const std::string target = "/home/ann/TIVADEX";
  const std::string calc = calculatorCommandLine(target);
  const std::string readme = readmeCommandLine("/usr/bin/", target);
  EXPECT_EQ(calc, "/home/ann/TIVADEX/TIVADEX.EXE");
  EXPECT_EQ(readme, "/usr/bin/xdg-open /home/ann/TIVADEX/README.1ST");
  const auto c = groupCommands("Tivadex", "Tivadex", calc, readme);
  EXPECT_EQ(c[0], "[CreateGroup(Tivadex,)]");
  EXPECT_EQ(c[1], "[AddItem(/home/ann/TIVADEX/TIVADEX.EXE,Tivadex,,,)]");
  EXPECT_EQ(c[2], "[AddItem(/usr/bin/xdg-open /home/ann/TIVADEX/README.1ST,README.1ST,,,)]");
  EXPECT_EQ(c[3], "[ShowGroup(nonexist,1)]");
}

// A target ending in a slash gets no second slash, and an empty program folder leaves the bare
// xdg-open name.
TEST(GroupCommands, TrailingSlashIsNotDoubled) {
  EXPECT_EQ(calculatorCommandLine("/opt/calc/"), "/opt/calc/TIVADEX.EXE");
  EXPECT_EQ(readmeCommandLine("", "/opt/calc/"), "xdg-open /opt/calc/README.1ST");
}

TEST(GroupCommands, DescriptionIsTheSecondArgument) {
  EXPECT_EQ(addItemCommand("/t/TIVADEX.EXE", "My Calc"), "[AddItem(/t/TIVADEX.EXE,My Calc,,,)]");
}

struct RefusalCase {
  const char* group;
  const char* description;
  const char* target;
  bool refused;
  const char* mentions;
};

// Each case builds both command lines from its target and expects a refusal exactly when `refused`
// is set, with a message containing `mentions`.
TEST(GroupCommands, RefusesValuesThatBreakACommand) {
  const std::string longName(200, 'g');
  const std::string tooLongName = longName + std::string(60, 'h');
  // With this 231-character target the readme line is 18 + 231 + 11 = 260 characters, past 255,
  // while the calculator line stays at 243.
  const std::string longTarget = "/" + std::string(230, 'd');
  const RefusalCase cases[] = {
      {"Tivadex", "Tivadex", "/home/ann/TIVADEX", false, ""},
      {"My Tools", "My Calc", "/home/ann/my apps/TIVADEX", false, ""},
      {"../x", "a/b", "/home/ann/TIVADEX", false, ""},  // safe: files are named safely
      {"", "Tivadex", "/t", true, "group"},
      {"a,b", "Tivadex", "/t", true, "\"a,b\""},
      {"(x)", "Tivadex", "/t", true, "\"(x)\""},
      {"[x]", "Tivadex", "/t", true, "\"[x]\""},
      {"say \"hi\"", "Tivadex", "/t", true, "group name"},
      {"tab\there", "Tivadex", "/t", true, "group name"},
      {"Tivadex", "", "/t", true, "description"},
      {"Tivadex", "My (calc)", "/t", true, "item description"},
      {"Tivadex", "x]", "/t", true, "item description"},
      {"Tivadex", "Tivadex", "/home/a,b/TIVADEX", true, "command line"},
      {longName.c_str(), "Tivadex", "/t", false, ""},
      {tooLongName.c_str(), "Tivadex", "/t", true, "255"},
      {"Tivadex", "Tivadex", longTarget.c_str(), true, "255"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " / " + c.description + " / " + c.target);
    const auto refusal = refuseGroupValues(c.group, c.description, calculatorCommandLine(c.target),
                                           readmeCommandLine("/usr/bin/", c.target));
    EXPECT_EQ(refusal.has_value(), c.refused);
    if (refusal) {
      EXPECT_NE(refusal->find(c.mentions), std::string::npos) << *refusal;
    }
  }
}

// A program manager that answers as scripted and records what it was asked.
class ScriptedManager : public ProgramManager {
 public:
  // Each queued answer is used once, front first; once the queue is empty every call gets the
  // default.
  std::deque<bool> opens;  // answers to openConversation (then `openDefault`)
  std::deque<bool> sends;  // answers to sendCommand (then `sendDefault`)
  bool openDefault = true;
  bool sendDefault = true;
  std::string groups;
  std::vector<std::string> log;

  bool openConversation(const std::string& s, const std::string& t) override {
    log.push_back("open " + s + " " + t);
    return next(opens, openDefault);
  }
  std::string requestItem(const std::string& item) override {
    log.push_back("request " + item);
    return groups;
  }
  bool sendCommand(const std::string& c) override {
    log.push_back("send " + c);
    return next(sends, sendDefault);
  }
  void closeConversation() override { log.push_back("close"); }
  std::string commandFailure() const override {
    // The last log entry must be the send just made: dropping its five leading characters "send "
    // leaves the command used as the key.
    const std::string& last = log.back();  // "send <command>"
    auto it = failures.find(last.substr(5));
    return it == failures.end() ? std::string() : it->second;
  }
  std::map<std::string, std::string> failures;  // command -> why it was not done

 private:
  static bool next(std::deque<bool>& q, bool fallback) {
    if (q.empty()) return fallback;
    bool b = q.front();
    q.pop_front();
    return b;
  }
};

// Four plain names stand for the group command followed by three item commands, so the log shows
// which one was sent.
const std::array<std::string, 4> kCommands = {"c1", "c2", "c3", "c4"};

std::size_t count(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<std::size_t>(std::count(log.begin(), log.end(), entry));
}

// Every command is preceded by its own opening, and the conversation is closed once, at the very
// end.
TEST(GroupSending, AnsweringManagerGetsTheFourCommandsInOrder) {
  ScriptedManager pm;
  sendGroupCommands(pm, kCommands);
  const std::vector<std::string> expected = {"open Progman Progman",
                                             "send c1",
                                             "open Progman Progman",
                                             "send c2",
                                             "open Progman Progman",
                                             "send c3",
                                             "open Progman Progman",
                                             "send c4",
                                             "close"};
  EXPECT_EQ(pm.log, expected);
}

// With every opening and sending failing, the group command c1 is never sent after seven failed
// openings, and each item is still sent seven times with one opening of its own, giving 7 + 3
// openings.
TEST(GroupSending, GroupIsTriedSevenTimesThenItemsAreSentAllTheSame) {
  ScriptedManager pm;
  pm.openDefault = false;
  pm.sendDefault = false;
  sendGroupCommands(pm, kCommands);
  EXPECT_EQ(count(pm.log, "send c1"), 0u);
  EXPECT_EQ(count(pm.log, "open Progman Progman"), 7u + 3u);
  for (const char* c : {"send c2", "send c3", "send c4"}) EXPECT_EQ(count(pm.log, c), 7u) << c;
  EXPECT_EQ(pm.log.back(), "close");
}

// The third opening works, so the log reads three openings and then the single send of c1 at index
// 3.
TEST(GroupSending, GroupSentOnceAfterTheFirstOpeningThatWorks) {
  ScriptedManager pm;
  pm.opens = {false, false, true};
  pm.sends = {false};  // the group command's answer is not examined
  sendGroupCommands(pm, kCommands);
  EXPECT_EQ(count(pm.log, "send c1"), 1u);
  EXPECT_EQ(pm.log[3], "send c1");
}

// Answers in order: c1 true, c2 false, c2 false, c2 true, so c2 goes out three times and c3 once
// on the default.
TEST(GroupSending, RefusedItemIsSentAgainUntilTaken) {
  ScriptedManager pm;
  pm.sends = {true, false, false, true};  // c1 taken, c2 refused twice
  sendGroupCommands(pm, kCommands);
  EXPECT_EQ(count(pm.log, "send c2"), 3u);
  EXPECT_EQ(count(pm.log, "send c3"), 1u);
}

// A first run with no failures must give an empty list; then the reason shared by c2 and c3
// appears only once, after the reason for c1.
TEST(GroupSending, GivesWhatCouldNotBeDoneEachReasonOnce) {
  ScriptedManager pm;
  EXPECT_TRUE(sendGroupCommands(pm, kCommands).empty());
  pm.log.clear();
  pm.failures = {{"c1", "cannot make the folder /x"},
                 {"c2", "cannot make the folder /y"},
                 {"c3", "cannot make the folder /y"}};
  EXPECT_EQ(sendGroupCommands(pm, kCommands),
            (std::vector<std::string>{"cannot make the folder /x", "cannot make the folder /y"}));
  // A command that was never handed over has no verdict to report.
  ScriptedManager silent;
  silent.openDefault = false;
  silent.sendDefault = false;
  silent.failures = {{"c2", "never asked"}};
  EXPECT_TRUE(sendGroupCommands(silent, kCommands).empty());
}

// Lines are split on newlines, a trailing carriage return is dropped and empty lines are skipped.
TEST(GroupSending, FetchGroupsSplitsLines) {
  ScriptedManager pm;
  pm.groups = "Accessories\r\nGames\n\nTivadex\n";
  EXPECT_EQ(fetchGroups(pm), (std::vector<std::string>{"Accessories", "Games", "Tivadex"}));
  EXPECT_EQ(pm.log, (std::vector<std::string>{"open Progman Progman", "request Groups"}));

  // When opening fails, no Groups request is made and the list is empty.
  ScriptedManager silent;
  silent.openDefault = false;
  EXPECT_TRUE(fetchGroups(silent).empty());
  EXPECT_EQ(count(silent.log, "request Groups"), 0u);
}

}  // namespace
}  // namespace tvx
