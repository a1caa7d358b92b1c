#include "text/cell_block.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/pasted_text.h"

namespace stormflow {
namespace {

CellBlock Read(std::string_view text, bool html) {
    const BlockReading reading = ReadCellBlock(text, html);
    EXPECT_TRUE(reading.block) << reading.reason;
    return reading.block.value_or(CellBlock{});
}

TEST(CellBlock, ReadsTheTextsOfCalcAndExcel) {
    // Calc on Linux: line feeds, a cell with a line end quoted, a blank cell between.
    EXPECT_EQ(Read("11-12\t80\t0,8\n12-13\t\"60\n(поворот)\"\t\t2\n", false),
              (CellBlock{{"11-12", "80", "0,8"}, {"12-13", "60\n(поворот)", "", "2"}}));
    // Excel on Windows: CRLF after every row, "" for a quote inside a quoted cell, blanks around numbers.
    EXPECT_EQ(Read("кол.\"5\"\t 1 234,5 \r\n\"a\"\"b\tc\"\t\r\n", false), (CellBlock{{"кол.\"5\"", "1 234,5"}, {"a\"b\tc", ""}}));
    // One cell, no line end; a quote never closed is the cell's own.
    EXPECT_EQ(Read("2,5", false), (CellBlock{{"2,5"}}));
    EXPECT_EQ(Read("\"2,5", false), (CellBlock{{"\"2,5"}}));
}

TEST(CellBlock, ReadsTheHtmlTablesOfCalcAndExcel) {
    // Excel: a style part, classes, a merged cell, no-break spaces, entities, a line break inside a cell.
    const std::string excel =
        "<html><head><style>td {mso-number-format:General} .xl65 {color:red}</style></head><body>"
        "<table border=0><!--StartFragment--><tr height=20><td class=xl65>11-12</td><td align=right>80</td>"
        "<td>0,8</td></tr>\r\n<tr><td colspan=\"2\">итого &amp; всего</td><td>1&nbsp;234,5</td><td>а<br>б</td></tr>"
        "<!--EndFragment--></table></body></html>";
    EXPECT_EQ(Read(excel, true), (CellBlock{{"11-12", "80", "0,8"}, {"итого & всего", "", "1\u00a0234,5", "а б"}}));
    // Calc: cells in <font> and paragraphs, a row without cells (nothing shown), the first table only.
    const std::string calc =
        "<!DOCTYPE html><html><body><table cellspacing=\"0\"><colgroup width=\"85\"></colgroup><tr><td height=\"17\" "
        "align=\"left\"><font face=\"Liberation Sans\">1–2</font></td><td sdval=\"120\" sdnum=\"1049;\">120</td></tr><tr></tr>"
        "</table><table><tr><td>другая</td></tr></table></body></html>";
    EXPECT_EQ(Read(calc, true), (CellBlock{{"1–2", "120"}}));
    // Cut short anywhere (found by fuzzing): what came before it.
    EXPECT_EQ(Read("<table><tr><td>1</td></tr><style sd", true), (CellBlock{{"1"}}));
    EXPECT_EQ(Read("<table><tr><td>1</", true), (CellBlock{{"1"}}));
    EXPECT_EQ(Read("<table><tr><td>1<", true), (CellBlock{{"1"}}));
    // A control character, raw or as an entity, is a blank (found by fuzzing): a copy of the cells is text again.
    const CellBlock controls = Read("<table><tr><td>1&#0;2</td><td>3\x01&#1;4</td></tr></table>", true);
    EXPECT_EQ(controls, (CellBlock{{"1 2", "3 4"}}));
    EXPECT_EQ(Read(CellBlockText(controls), false), controls);
}

TEST(CellBlock, RefusesWhatIsNoBlockOfCells) {
    const struct {
        std::string text;
        bool html;
        std::string reason;
    } cases[] = {
        {"", false, "В буфере обмена нет ячеек"},
        {"\n", false, "В буфере обмена нет ячеек"},
        {"<p>1–2 120</p>", true, "В буфере обмена нет таблицы"},
        {std::string("1\t2\0\t3", 5), false, "В буфере обмена не текст"},
        {"1\t\xff\xfe", false, "В буфере обмена не текст"},
        {std::string(kPastedTextLimit + 1, '1'), false, TooLongBlockReason()},
        {std::string(kMostBlockRows + 1, '\n') + "1", false, "В буфере обмена больше 2000 строк: столько участков таблица не принимает"},
    };
    for (const auto& c : cases) {
        const BlockReading reading = ReadCellBlock(c.text, c.html);
        EXPECT_FALSE(reading.block) << c.text.substr(0, 40);
        EXPECT_EQ(reading.reason, c.reason) << c.text.substr(0, 40);
    }
    // The most rows there may be still come in, as text and as HTML.
    std::string rows, html = "<table>";
    for (std::size_t r = 0; r < kMostBlockRows; ++r) {
        rows += "1\t2\n";
        html += "<tr><td>1</td></tr>";
    }
    EXPECT_EQ(Read(rows, false).size(), kMostBlockRows);
    EXPECT_EQ(Read(html + "</table>", true).size(), kMostBlockRows);
    EXPECT_FALSE(ReadCellBlock(html + "<tr><td>1</td></tr></table>", true).block);
}

// Whatever a block holds, what the program copies reads back as it was, as
// text and as HTML (where a run of blanks is one, as HTML shows it).
TEST(CellBlock, WhatIsCopiedReadsBack) {
    std::mt19937 random(7);
    const std::string pieces[] = {"1", "2,5", "–", "а", " ", "\t", "\n", "\r\n", "\"", "<", "&", "&amp;", "К-1–К-2", "1 234,5"};
    for (int round = 0; round < 300; ++round) {
        CellBlock block(1 + random() % 5);
        const std::size_t width = 1 + random() % 6;
        for (std::vector<std::string>& row : block) {
            for (std::size_t k = 0; k < width; ++k) {
                std::string cell;
                for (std::size_t n = random() % 4; n > 0; --n) cell += pieces[random() % std::size(pieces)];
                // A cell reads back trimmed, so it is written trimmed.
                while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.erase(0, 1);
                while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.pop_back();
                row.push_back(cell);
            }
        }
        // A last row of one empty cell is a line end, not a row: it does not stand last.
        if (block.back().size() == 1 && block.back()[0].empty()) block.back()[0] = "0";
        EXPECT_EQ(Read(CellBlockText(block), false), block) << CellBlockText(block);
        CellBlock html = block;
        for (std::vector<std::string>& row : html) {
            for (std::string& cell : row) {
                std::string collapsed;
                for (const char c : cell) {
                    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
                    if (blank && (collapsed.empty() || collapsed.back() == ' ')) continue;
                    collapsed += blank ? ' ' : c;
                }
                while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
                cell = collapsed;
            }
        }
        // As in text, a last row of one empty cell is no row.
        while (!html.empty() && html.back() == std::vector<std::string>{""}) html.pop_back();
        if (html.empty()) {
            EXPECT_FALSE(ReadCellBlock(CellBlockHtml(block), true).block);
        } else {
            EXPECT_EQ(Read(CellBlockHtml(block), true), html) << CellBlockHtml(block);
        }
    }
}

}  // namespace
// Copied out, a number carries its value with a full stop, as the sheet's
// cells do, so that Calc in English takes «0,159» as 0.159, not 159; what is
// no plain decimal stays text.
TEST(CellBlock, ANumberCarriesItsValueAndTextStaysText) {
    const struct {
        const char* shown;
        const char* plain;
    } cases[] = {{"0,159", "0.159"}, {"120", "120"}, {"\u22121,20", "-1.20"}, {"-3,5", "-3.5"}, {"1.25", "1.25"}, {"1–2", nullptr},
                 {"< 0,01", nullptr},  {"—", nullptr},     {"abc", nullptr},         {",5", nullptr},     {"5,", nullptr},    {"1,2,3", nullptr},
                 {"", nullptr}};
    for (const auto& [shown, plain] : cases) {
        const std::optional<std::string> read = PlainNumber(shown);
        EXPECT_EQ(read.has_value(), plain != nullptr) << shown;
        if (plain && read) EXPECT_EQ(*read, plain) << shown;
        const std::string html = CellBlockHtml({{shown}});
        EXPECT_EQ(html.find(std::string("x:num=\"") + (plain ? plain : "") + "\"") != std::string::npos, plain != nullptr) << html;
        // Read back as a block, the cell is as shown.
        const BlockReading back = ReadCellBlock(html, true);
        if (*shown) {
            ASSERT_TRUE(back.block) << back.reason;
            EXPECT_EQ(back.block->at(0).at(0), shown);
        }
    }
}

}  // namespace stormflow
