#include "text/collector/blocks.h"

#include <gtest/gtest.h>

#include "text/collector/section_text.h"

namespace stormflow {
namespace {

SectionTexts Row(std::string name, std::string l = "", std::string v = "") {
    return SectionTexts{std::move(name), std::move(l), std::move(v), SlopeClass::Below001, {}};
}

TEST(TableBlock, ANumberIsReadAsTypingItWouldBe) {
    const std::pair<std::string, std::string> cases[] = {
        {"0,8", "0.8"},         {"0.8", "0.8"},          {" 12 ", "12"},           {"1 234,5", "1234.5"},
        {"1\u00a0234,5", "1234.5"}, {"12\u202f345", "12345"}, {"1,234.5", "1.234.5"}, {"12 а", "12 а"},
        {"", ""},               {"abc", "abc"},          {"1 2 3", "123"},         {"- 1", "- 1"},
    };
    for (const auto& [pasted, kept] : cases) EXPECT_EQ(PastedCellNumber(pasted), kept) << pasted;
}

TEST(TableBlock, ASlopeIsReadByItsKeyOrAsTheTableWritesIt) {
    for (const SlopeClass slope : {SlopeClass::Below001, SlopeClass::From001To003, SlopeClass::Above003}) {
        EXPECT_EQ(ReadSlopeCell(SlopeText(slope)), slope);
        EXPECT_EQ(ReadSlopeCell(std::to_string(static_cast<int>(slope) + 1)), slope);
    }
    EXPECT_EQ(ReadSlopeCell("0.01-0.03"), SlopeClass::From001To003);
    EXPECT_EQ(ReadSlopeCell(">0,03"), SlopeClass::Above003);
    for (const char* junk : {"", "0", "4", "крутой", "0,02"}) EXPECT_EQ(ReadSlopeCell(junk), std::nullopt) << junk;
}

TEST(TableBlock, ABlockFromASpreadsheetFillsTheRowsAndAddsMore) {
    // Two rows from Calc over a table of one: the first row's cells replaced, the second added.
    const CellBlock block{{"1-2", "80", "0,8", "2", "1 234,5"}, {"2—3", "60", "1.1", "> 0,03", "", "0,5"}};
    const PastedBlock pasted = PasteCellBlock({Row("1–2", "120", "0.9")}, 0, kNameColumn, block);
    ASSERT_EQ(pasted.rows.size(), 2u);
    EXPECT_EQ(pasted.rows[0], (SectionTexts{"1–2", "80", "0.8", SlopeClass::From001To003, {"1234.5"}}));
    EXPECT_EQ(pasted.rows[1], (SectionTexts{"2–3", "60", "1.1", SlopeClass::Above003, {"", "0.5"}}));
    EXPECT_EQ(pasted.report, "Вставлено ячеек: 11, добавлено участков: 1");
    // The collector reads what was pasted as what was typed.
    const ReadCollector read = ReadCollectorTable({"80", "1", "5", "0", ""}, pasted.rows);
    EXPECT_TRUE(read.AllRowsWhole());
}

TEST(TableBlock, RowsAddedByABlockWithoutNamesAreNamedAsInsertNamesThem) {
    // l and v of three sections, pasted at l of the last row: the rows added go on down the line.
    const PastedBlock pasted = PasteCellBlock({Row("1–2"), Row("2–3")}, 1, kLengthColumn, {{"50", "1"}, {"60", "1"}, {"70", "1"}});
    ASSERT_EQ(pasted.rows.size(), 4u);
    EXPECT_EQ(pasted.rows[1], Row("2–3", "50", "1"));
    EXPECT_EQ(pasted.rows[2], Row("3–4", "60", "1"));
    EXPECT_EQ(pasted.rows[3], Row("4–5", "70", "1"));
    EXPECT_EQ(pasted.rowsAdded, 2u);
}

TEST(TableBlock, WhatCannotBeTakenIsMarkedOrSaidNothingLost) {
    // A block wider than the typed columns, a cell that is no number, a slope that is none.
    std::vector<std::string> wide{"1–2", "abc", "1", "крутой"};
    for (int k = 0; k < kMixPartCount; ++k) wide.push_back("1");
    for (const char* own : {"10", "", "0,7"}) wide.push_back(own);  // a head's own tcon, lcan, vcan
    for (const char* pipe : {"5‰", "", ""}) wide.push_back(pipe);   // its pipe's i, n, d
    for (const char* level : {"101,20", "100,85"}) wide.push_back(level);  // the ground at its nodes
    for (const char* worked : {"1,47", "6,47", "8", "0,1", "95,5", "95,5"}) wide.push_back(worked);
    const PastedBlock pasted = PasteCellBlock({Row("1–2", "120", "0.9")}, 0, kNameColumn, {wide});
    ASSERT_EQ(pasted.rows.size(), 1u);
    EXPECT_EQ(pasted.rows[0].length, "abc");  // kept as it came, and marked
    EXPECT_EQ(pasted.rows[0].slope, SlopeClass::Below001);
    EXPECT_EQ(pasted.rows[0].tcon, "10");
    EXPECT_EQ(pasted.rows[0].vcan, "0.7");
    EXPECT_EQ(pasted.rows[0].pipeSlope, "5‰");
    EXPECT_EQ(pasted.rows[0].groundStart, "101.20");
    EXPECT_EQ(pasted.rows[0].groundEnd, "100.85");
    EXPECT_EQ(pasted.report,
              "Вставлено ячеек: 19; не вставлено ячеек правее вводимых столбцов: 6 (остальные столбцы программа рассчитывает сама); "
              "уклон местности «крутой» в строке 1 не прочитан (1, 2, 3 или как в таблице) и оставлен прежним");
    const ReadCollector read = ReadCollectorTable({"80", "1", "5", "0", ""}, pasted.rows);
    EXPECT_EQ(read.reasons[0].length, "Не число: запишите цифрами, например 2,5");
}

TEST(TableBlock, DeleteClearsTheTypedCellsOfABlockButNotTheSlope) {
    std::vector<SectionTexts> rows{Row("1–2", "120", "0.9"), Row("2–3", "90", "1"), Row("3–4", "80", "1")};
    rows[1].slope = SlopeClass::Above003;
    rows[1].areas[0] = "2";
    ClearCellBlock(rows, 1, 5, kVelocityColumn, kTypedColumnCount + 3);
    EXPECT_EQ(rows[0], Row("1–2", "120", "0.9"));
    EXPECT_EQ(rows[1], (SectionTexts{"2–3", "90", "", SlopeClass::Above003, {}}));
    EXPECT_EQ(rows[2], Row("3–4", "80", ""));
}

}  // namespace
}  // namespace stormflow
