// TQuillstack: creating tables, reporting, the message box, the script.
#include <gtest/gtest.h>

#include "quillstack/quillstack.h"
#include "test_support.h"

namespace pp::qs {
namespace {

// Records every message-box text for its lifetime. The destructor passes nullptr to
// SetMessageBoxHandler, so no handler outlives the capture.
class MessageBoxCapture {
 public:
  MessageBoxCapture() {
    SetMessageBoxHandler([this](const std::string& text) { shown.push_back(text); });
  }
  ~MessageBoxCapture() { SetMessageBoxHandler(nullptr); }
  std::vector<std::string> shown;
};

// Names are matched with case significant. An exact repeat returns the existing pointer, while
// "config" makes a second table appended at index 1 and owned by db.
TEST(Component, CreateTableGivesTheTableOfThatNameComparingCase) {
  TQuillstack db;
  TQuillstackTable* config = db.CreateTable("Config");
  EXPECT_EQ(db.CreateTable("Config"), config);
  TQuillstackTable* lower = db.CreateTable("config");
  EXPECT_NE(lower, config);
  ASSERT_EQ(db.Tables().size(), 2u);
  EXPECT_EQ(db.Tables()[1].get(), lower);
  EXPECT_EQ(lower->Index(), 1);
  EXPECT_EQ(lower->Owner(), &db);
}

// Each report reads "table:section:message", with "<DATABASE>" as the table part for
// component-level errors. A missing file on Load is reported and does not throw.
TEST(Component, WithoutOnErrorReportsGoToTheMessageBox) {
  MessageBoxCapture box;
  TQuillstack db;
  EXPECT_EQ(db.CreateTable(""), nullptr);
  db.Load("/nonexistent/config.dts");
  TQuillstackTable* t = db.CreateTable("Config");
  TQSValue v;
  t->GetField("Language", v);  // no fields: nothing happens
  t->AddField("Flat", qftBoolean);
  t->GetField("Language", v);
  EXPECT_EQ(box.shown, (std::vector<std::string>{"<DATABASE>:CreateTable:No name given",
                                                 "<DATABASE>:Load:Given file not found",
                                                 "Config:GetField:Unknow field \"Language\""}));
  EXPECT_EQ(db.LastError(), "Config:GetField:Unknow field \"Language\"");
}

// OnError receives the table pointer (null for component errors), the section and the message
// separately. LastError still holds the joined text until the next call clears it.
TEST(Component, WithOnErrorNoMessageBoxIsShownAndLastErrorStillHoldsTheText) {
  MessageBoxCapture box;
  TQuillstack db;
  std::vector<std::string> handled;
  db.OnError = [&](TQuillstack& q, TQuillstackTable* table, const std::string& section, const std::string& msg) {
    EXPECT_EQ(&q, &db);
    handled.push_back((table ? table->Name() : "-") + "|" + section + "|" + msg);
  };
  TQuillstackTable* t = db.CreateTable("Config");
  t->AddField("Flat", qftBoolean);
  TQSValue v;
  t->GetField("Language", v);
  EXPECT_TRUE(box.shown.empty());
  EXPECT_EQ(handled, (std::vector<std::string>{"Config|GetField|Unknow field \"Language\""}));
  EXPECT_EQ(db.LastError(), "Config:GetField:Unknow field \"Language\"");
  db.CreateTable("Other");  // the component's next operation clears it
  EXPECT_EQ(db.LastError(), "");
}

// No capture is installed here, so the report goes to standard error with a trailing newline.
TEST(Component, TheDefaultMessageBoxWritesToStandardError) {
  TQuillstack db;
  ::testing::internal::CaptureStderr();
  db.CreateTable("");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "<DATABASE>:CreateTable:No name given\n");
}

TEST(Component, SetScriptKeepsACopyOfTheLines) {
  TQuillstack db;
  std::vector<std::string> lines{"first", "second"};
  db.SetScript(lines);
  lines[0] = "changed";
  EXPECT_EQ(db.Script(), (std::vector<std::string>{"first", "second"}));
}

// Exactly 255 bytes is accepted. At 256 bytes the call returns nullptr and reports the reason
// quoted inside an "Unknow Error" message.
TEST(Component, TableAndComponentNamesAreLimitedTo255Bytes) {
  TQuillstack db;
  test::ReportLog log;
  log.Attach(db);
  EXPECT_NE(db.CreateTable(std::string(255, 'n')), nullptr);
  EXPECT_EQ(db.CreateTable(std::string(256, 'n')), nullptr);
  EXPECT_EQ(log.texts, (std::vector<std::string>{
                           "<DATABASE>:CreateTable:Unknow Error - \"table names are at most 255 bytes\""}));
}

}  // namespace
}  // namespace pp::qs
