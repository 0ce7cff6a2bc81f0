// TQuillstackTable: fields, the current record, positioning, searching,
// posting, field order, the master link, and the failure reports.
#include <gtest/gtest.h>

#include "quillstack/quillstack.h"
#include "test_support.h"

namespace pp::qs {
namespace {

using test::Get;

// Each test builds its tables in db, and the Attach in SetUp routes every report the component
// makes into log.texts.
class TableTest : public ::testing::Test {
 protected:
  void SetUp() override { log.Attach(db); }

  // Table "Names" with fields Name (text 8) and Score (byte), holding the
  // given records.
  TQuillstackTable* Names(std::initializer_list<std::pair<const char*, int>> rows) {
    TQuillstackTable* t = db.CreateTable("Names");
    t->AddField("Name(008)", qftText);
    t->AddField("Score", qftByte);
    for (const auto& [name, score] : rows) {
      t->New();
      t->SetField("Name", name);
      t->SetField("Score", score);
      t->Post();
    }
    // Only reports made after the table is built reach the test's expectations.
    log.texts.clear();
    return t;
  }

  std::vector<std::string> NamesInOrder(TQuillstackTable& t) {
    std::vector<std::string> names;
    // Name is the first field of each record text and is padded out to width 8, so cutting at the
    // first space keeps just the name.
    for (std::uint32_t i = 0; i < t.RecordCount(); ++i) names.push_back(t.Record(i).substr(0, t.Record(i).find(' ')));
    return names;
  }

  TQuillstack db;
  test::ReportLog log;
};

TEST_F(TableTest, EveryFailureIsReportedWithItsSectionAndMessage) {
  struct Case {
    const char* what;
    std::function<void(TQuillstackTable&)> act;
    std::string report;
  };
  // Each case names an action and the one report it must make, where an empty report means none is
  // expected.
  const Case cases[] = {
      {"AddField twice", [](auto& t) { t.AddField("Score", qftWord); }, "Names:AddField:Name \"Score\" alredy used"},
      {"AddField no width", [](auto& t) { t.AddField("Title", qftText); },
       "Names:AddField:Unknow Error - \"text field \"Title\" declares no width\""},
      {"AddField width 000", [](auto& t) { t.AddField("Title(000)", qftText); },
       "Names:AddField:Unknow Error - \"text field \"Title(000)\" declares width 000, not 1 to 255\""},
      {"AddField width 256", [](auto& t) { t.AddField("Title(256)", qftText); },
       "Names:AddField:Unknow Error - \"text field \"Title(256)\" declares width 256, not 1 to 255\""},
      {"AddField type 9", [](auto& t) { t.AddField("X", 9); },
       "Names:AddField:Unknow Error - \"field type 9 is not one of 0 to 8\""},
      {"SetField separator", [](auto& t) { t.SetField("Name", "a\xFF" "b"); },
       "Names:SetField:Field separator founded on given value"},
      {"SetField unknown", [](auto& t) { t.SetField("Nom", "a"); }, "Names:SetField:Unknow field \"Nom\""},
      {"SetField incompatible", [](auto& t) { t.SetField("Score", "many"); },
       "Names:SetField:Incompatible association field/value for field \"Score\""},
      {"SetField too wide", [](auto& t) { t.SetField("Score", std::uint32_t{4294967295u}); }, ""},
      {"GetField unknown", [](auto& t) { TQSValue v; t.GetField("name", v); }, "Names:GetField:Unknow field \"name\""},
      {"Find unknown", [](auto& t) { t.MasterWarn(true); t.Find("Nom", "a", 0); }, "Names:GetField:Unknow field \"Nom\""},
      {"SetFieldRawData unknown", [](auto& t) { t.SetFieldRawData("Blob", nullptr, false, 0); },
       "Names:SetFieldRawDdata:Unknow field \"Blob\""},
      {"SetFieldRawData not raw", [](auto& t) { t.SetFieldRawData("Name", nullptr, false, 0); },
       "Names:SetFieldRawData:Must be RawData type for field \"Name\""},
      {"GetFieldRawData unknown", [](auto& t) { t.GetFieldRawData("Blob"); }, "Names:GetFieldRawData:Unknow field \"Blob\""},
      {"GetFieldRawData not raw", [](auto& t) { t.GetFieldRawData("Score"); },
       "Names:GetFieldRawData:Must be RawData type for field \"Score\""},
      {"GetRawDataSize unknown", [](auto& t) { t.GetRawDataSize("Blob"); }, "Names:GetRawDataSize:Unknow field \"Blob\""},
      {"GetRawDataSize not raw", [](auto& t) { t.GetRawDataSize("Name"); },
       "Names:GetRawDataSize:Must be RawData type for field \"Name\""},
      {"SetOrder unknown", [](auto& t) { t.SetOrder({"Score", "Nom"}, false); }, "Names:SetOrder:Unknow field \"Nom\""},
      {"SetOrder twice", [](auto& t) { t.SetOrder({"Score", "Score"}, false); }, "Names:SetOrder:Field duplicated on params"},
      {"SetOrder twice, then unknown", [](auto& t) { t.SetOrder({"Score", "Score", "Nom"}, false); },
       "Names:SetOrder:Unknow field \"Nom\""},
      {"Find from a new record", [](auto& t) { t.MasterWarn(false); t.New(); t.Find("Name", "zed", 0); },
       "Names:Find:Unknow Error - \"the current record is new and was never posted\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh component and table holding one posted record "ann", so nothing one
    // case adds or reports carries into the next.
    TQuillstack fresh;
    test::ReportLog freshLog;
    freshLog.Attach(fresh);
    TQuillstackTable* t = fresh.CreateTable("Names");
    t->AddField("Name(008)", qftText);
    t->AddField("Score", qftByte);
    t->New();
    t->SetField("Name", "ann");
    t->Post();
    // FSelection is the current record's text, and a failed SetField must leave it as it was.
    const std::string before = t->FSelection();
    c.act(*t);
    if (c.report.empty()) {
      // 2^32-1 converts (its low 8 bits are stored), so no report is made.
      EXPECT_TRUE(freshLog.texts.empty());
      continue;
    }
    ASSERT_EQ(freshLog.texts.size(), 1u);
    EXPECT_EQ(freshLog.texts[0], c.report);
    EXPECT_EQ(fresh.LastError(), c.report);
    // The log and the component's LastError get table:section:message, while the table's LastError
    // drops the table name: "Names:SetField:Unknow field \"Nom\"" becomes "SetField:Unknow field
    // \"Nom\"".
    EXPECT_EQ(t->LastError(), c.report.substr(std::string("Names:").size()));
    if (std::string(c.what).starts_with("SetField")) {
      EXPECT_EQ(t->FSelection(), before);
    }
  }
}

TEST_F(TableTest, PointBeyondTheRecordsLeftByAReloadIsReported) {
  TQuillstackTable* t = Names({{"ann", 1}});
  t->Apply();  // the block holds one record
  t->New();
  t->SetField("Name", "bob");
  t->Post();
  t->New();
  t->SetField("Name", "cid");
  t->Post();
  // Two more posts stretch the range to records 0 to 2.
  ASSERT_EQ(t->RangeLast(), 2u);
  t->Open();  // back to one record; the range is left as it was
  ASSERT_EQ(t->RecordCount(), 1u);
  log.texts.clear();
  // Position 2 still lies inside the range but beyond the one record left, so Point reports it.
  t->Point(2);
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_EQ(log.texts[0], "Names:Point:Unknow Error - \"record 2 is beyond the last record\"");
}

TEST_F(TableTest, OperationsOnATableWithoutFieldsDoNothingAndReportNothing) {
  TQuillstackTable* t = db.CreateTable("Bare");
  // v starts at 5 so the test can see that GetField leaves it untouched.
  TQSValue v(5);
  t->SetField("X", 1);
  t->GetField("X", v);
  EXPECT_EQ(v, TQSValue(5));
  EXPECT_EQ(t->GetFieldRawData("X"), nullptr);
  EXPECT_EQ(t->GetRawDataSize("X"), 0);
  // With no fields, each call returns its empty result: null, size 0, position 0.
  EXPECT_EQ(t->Find("X", "1", 0), 0u);
  t->Post();
  t->Point(0);
  EXPECT_TRUE(t->Eof());
  EXPECT_TRUE(log.texts.empty());
}

TEST_F(TableTest, GetFieldLeavesTheValueAloneOnFailure) {
  TQuillstackTable* t = Names({{"ann", 1}});
  TQSValue v("kept");
  t->GetField("Nope", v);
  EXPECT_EQ(v, TQSValue("kept"));
}

TEST_F(TableTest, AddFieldGivesEveryRecordTheDefaultAndStandsLast) {
  TQuillstackTable* t = Names({{"bob", 2}, {"ann", 1}});
  t->AddField("Bonus", qftSmallInt);
  // The new field's index, 2, goes at the end of the field order.
  EXPECT_EQ(t->FieldOrder().back(), 2);
  // Every stored record and the current one gain the default text "32768", followed by the 0xFF
  // separator.
  for (std::uint32_t i = 0; i < t->RecordCount(); ++i) EXPECT_TRUE(t->Record(i).ends_with("32768\xFF"));
  EXPECT_TRUE(t->FSelection().ends_with("32768\xFF"));
}

TEST_F(TableTest, AddFieldComparesTheNameWithItsWidthSuffix) {
  TQuillstackTable* t = db.CreateTable("Config");
  t->AddField("Language(001)", qftText);
  t->AddField("Language(001)", qftText);  // compared with "Language": accepted
  ASSERT_EQ(t->Fields().size(), 2u);
  // The stored name drops the "(001)" width suffix.
  EXPECT_EQ(t->Fields()[1].Name, "Language");
  t->New();
  t->SetField("Language", "P");  // lookups find the first one
  // Both fields follow in the current record, each ended by 0xFF: "P" in the first, and a single
  // space filling the second's width of 1.
  EXPECT_EQ(t->FSelection(), "P\xFF \xFF");
  EXPECT_TRUE(log.texts.empty());
}

TEST_F(TableTest, SetFieldOnRawDataChangesNothingAndReportsNothing) {
  TQuillstackTable* t = db.CreateTable("T");
  t->AddField("Blob", qftRawData);
  t->New();
  const std::string before = t->FSelection();
  // A text value given to a RawData field is ignored without a report.
  t->SetField("Blob", "x");
  EXPECT_EQ(t->FSelection(), before);
  EXPECT_TRUE(log.texts.empty());
}

TEST_F(TableTest, RecordsStaySortedWithoutRegardToCase) {
  TQuillstackTable* t = Names({{"carl", 1}, {"Bob", 2}, {"ann", 3}, {"Dave", 4}});
  // Records sort on Name, ignoring case, so "Bob" falls between "ann" and "carl".
  EXPECT_EQ(NamesInOrder(*t), (std::vector<std::string>{"ann", "Bob", "carl", "Dave"}));
}

TEST_F(TableTest, PostOfAnEqualRecordAddsNothingAndMakesTheStoredOneCurrent) {
  TQuillstackTable* t = Names({{"ann", 1}, {"bob", 2}});
  t->New();
  t->SetField("Name", "BOB");
  t->SetField("Score", 2);
  // Once case is ignored, the new record equals the stored "bob" record, so Post adds nothing and
  // moves to record 1, which keeps its stored spelling.
  t->Post();
  EXPECT_EQ(t->RecordCount(), 2u);
  EXPECT_EQ(t->RecNo(), 1u);
  EXPECT_EQ(Get(*t, "Name"), TQSValue("bob"));
}

TEST_F(TableTest, PostAfterAnEditMovesTheRecordToItsSortedPlace) {
  TQuillstackTable* t = Names({{"ann", 1}, {"bob", 2}, {"cid", 3}});
  // MasterWarn sets the selection range, and with no master the range spans every record.
  t->MasterWarn(true);
  t->Point(0);
  t->SetField("Name", "zed");
  // Post takes "zed" out of place 0 and puts it back at its sorted place, 2, with RecNo following
  // it.
  t->Post();
  EXPECT_EQ(t->RecNo(), 2u);
  EXPECT_EQ(NamesInOrder(*t), (std::vector<std::string>{"bob", "cid", "zed"}));
}

TEST_F(TableTest, PointStaysInsideTheSelectionRange) {
  TQuillstackTable* t = Names({{"ann", 1}, {"bob", 2}, {"cid", 3}});
  t->MasterWarn(true);
  t->Point(1);
  EXPECT_EQ(Get(*t, "Name"), TQSValue("bob"));
  EXPECT_FALSE(t->Eof());
  // Point(3) is past the last record, so RecNo stops at RangeLast, 2, and Eof turns true.
  t->Point(t->RecordCount());
  EXPECT_EQ(t->RecNo(), 2u);
  EXPECT_TRUE(t->Eof());
  t->SetField("Name", "edited");
  t->First();  // the unposted edit is dropped
  EXPECT_EQ(Get(*t, "Name"), TQSValue("ann"));
}

TEST_F(TableTest, PointOnATableWithoutRecordsShowsABlankNewRecord) {
  TQuillstackTable* t = Names({});
  bool notified = false;
  t->OnScrollNotify = [&](bool) { notified = true; };
  // With no records, any position gives RecNo 0 on a blank new record, and OnScrollNotify still
  // fires.
  t->Point(3);
  EXPECT_TRUE(t->Empty());
  EXPECT_TRUE(t->Eof());
  EXPECT_EQ(t->RecNo(), 0u);
  EXPECT_EQ(Get(*t, "Name"), TQSValue(""));
  EXPECT_TRUE(notified);
}

TEST_F(TableTest, FindSearchesTheRangeWithoutRegardToCase) {
  TQuillstackTable* t = Names({{"ann", 1}, {"bob", 2}, {"cid", 3}});
  t->MasterWarn(true);
  t->First();
  // Find returns the index of the first record, from the given start, whose value matches while
  // ignoring case.
  EXPECT_EQ(t->Find("Name", "CID", 0), 2u);
  EXPECT_EQ(t->Find("Name", "ANN", 0), 0u);
  EXPECT_EQ(t->Find("Score", "2", 0), 1u);
  EXPECT_EQ(t->Find("Name", "cid", 3), 3u);  // beyond RangeLast: no search
  // A miss returns RecordCount(), which is 3 here.
  EXPECT_EQ(t->Find("Name", "nobody", 0), 3u);
  // Only whole values match, so a prefix does not.
  EXPECT_EQ(t->Find("Name", "an", 0), 3u);
  EXPECT_EQ(t->Find("Name", "ann ", 0), 3u);  // values are compared without trailing spaces
  EXPECT_EQ(t->Find("Name", "", 0), 3u);
  // The searches leave RecNo where First put it.
  EXPECT_EQ(t->RecNo(), 0u);
  EXPECT_TRUE(log.texts.empty());
}

TEST_F(TableTest, FindDropsAnEditOfTheCurrentRecord) {
  TQuillstackTable* t = Names({{"ann", 1}, {"bob", 2}});
  t->MasterWarn(true);
  t->First();
  t->SetField("Name", "edited");
  // Find drops the unposted edit, so the current record reads as stored again.
  t->Find("Name", "bob", 0);
  EXPECT_EQ(Get(*t, "Name"), TQSValue("ann"));
}

TEST_F(TableTest, SetOrderPutsTheNamedFieldsFirstAndSortsByThem) {
  TQuillstackTable* t = db.CreateTable("T");
  t->AddField("A(001)", qftText);
  t->AddField("B", qftByte);
  t->AddField("C", qftBoolean);
  for (auto [a, b] : {std::pair{"x", 1}, std::pair{"y", 0}}) {
    t->New();
    t->SetField("A", a);
    t->SetField("B", b);
    t->Post();
  }
  t->MasterWarn(true);
  t->First();
  // B moves to the front of the field order and the records are sorted on it: "y" has B 0 and "x"
  // has B 1.
  t->SetOrder({"B"}, true);
  EXPECT_EQ(t->FieldOrder(), (std::vector<std::uint8_t>{1, 0, 2}));
  // The byte field is stored as three digits, and the boolean C, which was never set, is stored as
  // "0".
  EXPECT_EQ(t->Record(0), "000\xFFy\xFF" "0\xFF");
  EXPECT_EQ(t->Record(1), "001\xFFx\xFF" "0\xFF");
  EXPECT_EQ(t->RecNo(), 1u);  // the current record "x" followed its new place
  EXPECT_EQ(Get(*t, "A"), TQSValue("x"));
}

TEST_F(TableTest, EventsGoToTheComponentFirstThenToTheTable) {
  TQuillstackTable* t = Names({{"ann", 1}});
  std::vector<std::string> seen;
  db.OnEvent = [&](TQuillstack&, TQuillstackTable&, TQSEvent e) { seen.push_back("db" + std::to_string(e)); };
  t->OnEvent = [&](TQuillstackTable&, TQSEvent e) { seen.push_back("t" + std::to_string(e)); };
  t->New();
  // New raises events 0 and 1, and each reaches the component's OnEvent before the table's.
  EXPECT_EQ(seen, (std::vector<std::string>{"db0", "t0", "db1", "t1"}));
  seen.clear();
  t->SetField("Name", "bob");
  t->Post();
  // BeforePost, MasterChange (MasterWarn), BeforeScroll, AfterScroll, AfterPost
  EXPECT_EQ(seen, (std::vector<std::string>{"db2", "t2", "db8", "t8", "db6", "t6", "db7", "t7", "db3", "t3"}));
  seen.clear();
  // With the component's events off, only the table's handler hears the BeforeScroll and
  // AfterScroll that Point raises.
  db.EventsEnabled = false;
  t->Point(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"t6", "t7"}));
  seen.clear();
  t->EventsEnabled = false;
  t->Point(0);
  // With the table's events off as well, nothing is heard.
  EXPECT_TRUE(seen.empty());
}

TEST_F(TableTest, TheTablesOwnErrorHandlerRunsBeforeTheComponents) {
  TQuillstackTable* t = Names({});
  std::vector<std::string> order;
  t->OnError = [&](TQuillstackTable&, const std::string& section, const std::string&) {
    order.push_back("table " + section);
  };
  db.OnError = [&](TQuillstack&, TQuillstackTable* table, const std::string& section, const std::string&) {
    // The component's handler is also given the table that failed.
    order.push_back("db " + table->Name() + " " + section);
  };
  t->SetField("Nope", 1);
  EXPECT_EQ(order, (std::vector<std::string>{"table SetField", "db Names SetField"}));
  EXPECT_EQ(t->LastError(), "SetField:Unknow field \"Nope\"");
  t->New();  // the next operation clears the table's LastError
  EXPECT_EQ(t->LastError(), "");
}

class MasterLinkTest : public TableTest {
 protected:
  // Detail table "Lines" (Order, Item) linked to master "Orders" (Id).
  void SetUp() override {
    TableTest::SetUp();
    master = db.CreateTable("Orders");
    master->AddField("Id", qftWord);
    for (int id : {1, 2, 3}) {
      master->New();
      master->SetField("Id", id);
      master->Post();
    }
    detail = db.CreateTable("Lines");
    detail->AddField("Order", qftWord);
    detail->AddField("Item(005)", qftText);
    // Sorted on Order, the detail records are 0 bun (1), 1 meat (2), 2 salad (2) and 3 egg (3).
    for (auto [order, item] : {std::pair{1, "bun"}, std::pair{2, "meat"}, std::pair{2, "salad"}, std::pair{3, "egg"}}) {
      detail->New();
      detail->SetField("Order", order);
      detail->SetField("Item", item);
      detail->Post();
    }
    detail->SetMaster(master);
    // Detail field 0, Order, takes its value from the master's Id.
    detail->SetFieldLink(0, "Id", true);
  }
  TQuillstackTable* master = nullptr;
  TQuillstackTable* detail = nullptr;
};

TEST_F(MasterLinkTest, TheRangeIsTheRunOfRecordsMatchingTheMastersCurrentRecord) {
  master->MasterWarn(true);
  master->Point(1);  // Id 2
  bool ranged = false;
  detail->OnRangeNotify = [&](bool) { ranged = true; };
  detail->MasterWarn(true);
  // The master's current Id is 2, which detail records 1 and 2 match; the detail moves to the
  // first of them, and OnRangeNotify fires.
  EXPECT_EQ(detail->RangeFirst(), 1u);
  EXPECT_EQ(detail->RangeLast(), 2u);
  EXPECT_EQ(detail->RecNo(), 1u);
  EXPECT_TRUE(ranged);
  EXPECT_EQ(detail->Find("Item", "salad", 1), 2u);
  // "egg" is record 3, outside the range, so Find misses and returns RecordCount(), which is 4.
  EXPECT_EQ(detail->Find("Item", "egg", 1), 4u);
}

TEST_F(MasterLinkTest, NoMatchLeavesAnEmptyRange) {
  master->MasterWarn(true);
  master->New();
  master->SetField("Id", 9);  // current record of the master: Id 9
  detail->MasterWarn(true);
  // The master's current record is its unposted new one, with Id 9; no detail record matches, so
  // the range is empty and sits at RecordCount(), 4.
  EXPECT_EQ(detail->RangeFirst(), 4u);
  EXPECT_EQ(detail->RangeLast(), 4u);
  EXPECT_TRUE(detail->Empty());
}

TEST_F(MasterLinkTest, LinksOnTextOrBooleanFieldsAreDroppedAndAllRecordsSelected) {
  detail->SetFieldLink(0, "", false);
  // A link on the text field Item is dropped: the field keeps no link and no master field name,
  // and since Order's link was cleared first, the range covers all four records.
  detail->SetFieldLink(1, "Id", true);
  detail->MasterWarn(false);
  EXPECT_FALSE(detail->Fields()[1].Linked);
  EXPECT_EQ(detail->Fields()[1].MasterField, "");
  EXPECT_EQ(detail->RangeFirst(), 0u);
  EXPECT_EQ(detail->RangeLast(), 3u);
}

TEST_F(MasterLinkTest, AnEmptyMasterEmptiesTheRange) {
  master->Point(0);  // freshly posted master has records; make it empty:
  TQuillstackTable* none = db.CreateTable("None");
  none->AddField("Id", qftWord);
  none->MasterWarn(false);  // no records: Empty
  detail->SetMaster(none);
  detail->MasterWarn(false);
  // A master without records gives an empty range at RecordCount(), which is 4.
  EXPECT_EQ(detail->RangeFirst(), 4u);
  EXPECT_TRUE(detail->Empty());
  EXPECT_EQ(detail->RecNo(), 4u);  // a blank new record
}

}  // namespace
}  // namespace pp::qs
