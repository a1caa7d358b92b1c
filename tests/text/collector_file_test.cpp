#include "text/collector_file.h"

#include <gtest/gtest.h>

#include "tests/text/typed_rows.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "text/cell_block.h"
#include "text/pasted_text.h"
#include "text/written_collector.h"

namespace stormflow {
namespace {

using typed::kRain;
using typed::Row;

// The file of a table, with its sheet where it calculates whole, as the window saves it.
std::string FileOf(const CollectorTexts& inputs, const std::vector<SectionTexts>& rows) {
    const ReadCollector read = ReadCollectorTable(inputs, rows);
    std::optional<WrittenCalculation> sheet;
    if (read.InputsRead() && read.AllRowsWhole()) sheet = WriteCollector(read.inputs, read.rows, ComputeCollector(read.inputs, read.rows));
    return CollectorFileHtml(inputs, rows, sheet ? &*sheet : nullptr, "Рассчитано участков: 0 из 1");
}

TEST(CollectorFile, AWholeTableIsItsSheetAndComesBackAsTyped) {
    const std::vector<SectionTexts> rows{Row("1–2", "120.50", "0.9", "2", "1.2"), Row("2–3", "90", "1.1", "1.5"), Row("4–3", "60", "1", "0.75")};
    const std::string html = FileOf(kRain, rows);
    // Any browser or office program shows the sheet; the pasted sheet's reader reads it.
    EXPECT_TRUE(ReadCollectorSheet(html, true).sheet);
    const CollectorFileReading reading = ReadCollectorFile(html);
    ASSERT_TRUE(reading.file) << reading.reason;
    EXPECT_EQ(reading.file->rows, rows);  // "120.50" as typed, not as the sheet writes it
    EXPECT_EQ(reading.file->inputs.vcan, "0.8");
    EXPECT_TRUE(reading.file->note.empty());
    ASSERT_TRUE(reading.file->sheet);
    EXPECT_TRUE(CheckCollectorSheet(*reading.file->sheet).differences.empty());
}

TEST(CollectorFile, ATableNotYetWholeIsKeptCellByCell) {
    std::vector<SectionTexts> rows{Row("1–2", "120", "abc", "2"), Row("2–3", "", "", "1.5"), Row("кол.5--<6>&7", "1", "1"), Row("", "", "")};
    rows[1].slope = SlopeClass::Above003;
    rows[0].tcon = "7.5";
    const std::string html = FileOf({"80", "", "5", "100", ""}, rows);
    EXPECT_NE(html.find("Расчет не закончен: Рассчитано участков: 0 из 1. Исходные данные — как введены."), std::string::npos);
    EXPECT_NE(html.find("<td>кол.5--&lt;6&gt;&amp;7</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>2</td><td></td><td></td><td></td><td></td><td></td><td></td><td></td><td>7,5</td>"), std::string::npos);
    const CollectorFileReading reading = ReadCollectorFile(html);
    ASSERT_TRUE(reading.file) << reading.reason;
    EXPECT_EQ(reading.file->rows, rows);
    EXPECT_EQ(reading.file->inputs.P, "");
    EXPECT_FALSE(reading.file->sheet);
}

// Whatever the cells hold, they come back as they were.
TEST(CollectorFile, EveryTypedTextComesBack) {
    std::mt19937 random(11);
    const std::string pieces[] = {"1", ".", ",", "-", "--", "->", "%", "%2D", "\t", "\n", "<!--", "-->", "&amp;", "а", "–", " "};
    for (int round = 0; round < 200; ++round) {
        const auto text = [&] {
            std::string cell;
            for (std::size_t n = random() % 4; n > 0; --n) cell += pieces[random() % std::size(pieces)];
            return cell;
        };
        CollectorTexts inputs{text(), text(), text(), text(), text(), random() % 2 == 0, {text(), text(), text(), text()}, {text(), text()}};
        std::vector<SectionTexts> rows(1 + random() % 4);
        for (SectionTexts& row : rows) {
            row = {text(), text(), text(), static_cast<SlopeClass>(random() % 3), {}, text(), text(), text(), text(), text(), text(), text(), text()};
            for (std::string& area : row.areas) area = text();
        }
        const CollectorFileReading reading = ReadCollectorFile(CollectorFileHtml(inputs, rows, nullptr, text()));
        ASSERT_TRUE(reading.file) << reading.reason;
        EXPECT_EQ(reading.file->rows, rows);
        // The inputs whole, K turned off or not among them.
        EXPECT_EQ(reading.file->inputs, inputs);
    }
}

// The pipes' rules and the depths set before any row has a pipe or a level:
// the sheet does not write them, and the file keeps them, as saved.
TEST(CollectorFile, RulesSetBeforeTheyAreUsedAreKept) {
    CollectorTexts inputs = kRain;
    inputs.pipes = {"0.013", "300", "0.75", "6"};
    inputs.depths = {"1.8", "4.5"};
    const std::vector<SectionTexts> rows{Row("1–2", "120", "0.9", "2")};
    const CollectorFileReading reading = ReadCollectorFile(FileOf(inputs, rows));
    ASSERT_TRUE(reading.file) << reading.reason;
    ASSERT_TRUE(reading.file->sheet);
    EXPECT_EQ(reading.file->note, "");
    EXPECT_EQ(reading.file->inputs, inputs);
    // With a level typed, the sheet writes them, and an edited Hmin is the sheet's.
    std::vector<SectionTexts> levelled = rows;
    levelled[0].groundStart = "101.2";
    std::string html = FileOf(inputs, levelled);
    const std::string cell = ">1,8</td>";  // Hmin's number
    ASSERT_NE(html.find(cell), std::string::npos);
    html.replace(html.find(cell), cell.size(), ">1,9</td>");
    const CollectorFileReading edited = ReadCollectorFile(html);
    ASSERT_TRUE(edited.file) << edited.reason;
    EXPECT_EQ(edited.file->note, kEditedSheetNote);
    EXPECT_EQ(edited.file->inputs.depths[0], "1.9");
}

// A file of 1.5.0 has no levels: its rows end at the pipe's d, and it has no depths.
TEST(CollectorFile, AFileWithoutLevelsOpens) {
    std::vector<SectionTexts> rows{Row("1–2", "120", "0.9", "2")};
    rows[0].pipeSlope = "0.005";
    rows[0].groundStart = "101";
    std::string html = CollectorFileHtml(kRain, rows, nullptr, "");
    const std::size_t row = html.find("\nr\t");
    ASSERT_NE(row, std::string::npos);
    const std::size_t end = html.find('\n', row + 1);
    html.erase(html.rfind('\t', html.rfind('\t', end - 1) - 1), end - html.rfind('\t', html.rfind('\t', end - 1) - 1));
    const CollectorFileReading reading = ReadCollectorFile(html);
    ASSERT_TRUE(reading.file) << reading.reason;
    EXPECT_EQ(reading.file->rows.at(0).pipeSlope, "0.005");
    EXPECT_EQ(reading.file->rows.at(0).groundStart, "");
    EXPECT_EQ(reading.file->inputs.depths, (std::array<std::string, 2>{}));
}

TEST(CollectorFile, ASheetEditedAfterSavingIsTakenAsItReads) {
    // The sheet shows l = 130 where the table kept with it has 120.
    std::vector<SectionTexts> kept{Row("1–2", "120", "0.9", "2")}, shown{Row("1–2", "130", "0.9", "2")};
    const ReadCollector read = ReadCollectorTable(kRain, shown);
    const WrittenCalculation sheet = WriteCollector(read.inputs, read.rows, ComputeCollector(read.inputs, read.rows));
    const CollectorFileReading reading = ReadCollectorFile(CollectorFileHtml(kRain, kept, &sheet, ""));
    ASSERT_TRUE(reading.file) << reading.reason;
    EXPECT_EQ(reading.file->rows.at(0).length, "130");
    EXPECT_EQ(reading.file->note, kEditedSheetNote);
    // A head's own time kept that the sheet no longer shows: the same.
    std::vector<SectionTexts> ownTime = shown;
    ownTime[0].tcon = "10";
    const CollectorFileReading noTime = ReadCollectorFile(CollectorFileHtml(kRain, ownTime, &sheet, ""));
    ASSERT_TRUE(noTime.file);
    EXPECT_EQ(noTime.file->note, kEditedSheetNote);
    EXPECT_EQ(noTime.file->rows.at(0).tcon, "");
}

TEST(CollectorFile, ASheetOf140OpensAsAPastedOne) {
    std::ifstream in(std::string(STORMFLOW_SHEET_FIXTURES) + "/1.4.0-branches.html", std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const CollectorFileReading reading = ReadCollectorFile(html);
    ASSERT_TRUE(reading.file) << reading.reason;
    EXPECT_EQ(reading.file->rows.size(), 4u);
    ASSERT_TRUE(reading.file->sheet);
    EXPECT_EQ(CheckMessage(CheckCollectorSheet(*reading.file->sheet)), "Расчет проверен: все 38 значений совпадают");
}

TEST(CollectorFile, WhatIsNoCollectorsFileSaysWhy) {
    std::string broken = FileOf(kRain, {Row("1–2", "120", "x")});
    broken.replace(broken.find("\nr\t") + 3, 1, "%Z");
    const std::pair<std::string, std::string> cases[] = {
        {"<html><body><p>Акт приемки</p></body></html>", kNoCollectorInFile},
        {"", kNoCollectorInFile},
        {std::string("\x89PNG\r\n\x1a\n\0\0", 10), "Файл не текстовый: это не расчет коллектора"},
        {std::string(kPastedTextLimit + 1, ' '), "Файл больше 8192 КБ: расчет коллектора не бывает таким длинным"},
        {broken, "Таблица, сохраненная в файле, повреждена: файл не читается"},
        {"<!--stormflow-collector-table 1\ni\t80\t1\t5\t0\t1\n", "Таблица, сохраненная в файле, повреждена: файл не читается"},
    };
    for (const auto& [text, reason] : cases) {
        const CollectorFileReading reading = ReadCollectorFile(text);
        EXPECT_FALSE(reading.file) << text.substr(0, 30);
        EXPECT_EQ(reading.reason, reason) << text.substr(0, 30);
    }
}

// The largest table a block brings in, every section with a pipe and
// three kinds of surface, some of 500 ha and more: its file is within what
// a file may hold, and opens again whole.
TEST(CollectorFile, TheLargestTableOpensAgain) {
    std::mt19937 random(2000);
    std::vector<SectionTexts> rows;
    for (std::size_t node = 1; node <= kMostBlockRows; ++node) {
        const std::size_t down = node == 1 ? 0 : node - 1 - random() % std::min<std::size_t>(node, 4);
        SectionTexts row = Row(std::to_string(node) + "–" + std::to_string(down), std::to_string(40 + random() % 260), "", "12.75", "3.4");
        row.areas[7] = "0.25";
        row.pipeSlope = "0.00" + std::to_string(1 + random() % 9);
        rows.push_back(row);
    }
    std::reverse(rows.begin(), rows.end());
    const std::string html = FileOf(kRain, rows);
    EXPECT_LT(html.size(), kPastedTextLimit);
    const CollectorFileReading reading = ReadCollectorFile(html);
    ASSERT_TRUE(reading.file) << reading.reason;
    ASSERT_TRUE(reading.file->sheet);
    EXPECT_EQ(reading.file->rows.size(), rows.size());
    EXPECT_EQ(reading.file->rows.front().pipeSlope, rows.front().pipeSlope);
}

}  // namespace
}  // namespace stormflow
