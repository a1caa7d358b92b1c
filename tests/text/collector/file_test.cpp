#include "text/collector/file.h"

#include <gtest/gtest.h>

#include "tests/text/collector/typed_rows.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>

#include "text/calculation_sheet.h"
#include "text/cell_block.h"
#include "text/pasted_text.h"
#include "text/collector/profile_svg.h"
#include "text/collector/sheet.h"

namespace stormflow {
namespace {

using typed::kRain;
using typed::Row;

// The file of a table, with its sheet where it calculates whole, as the window saves it.
std::string FileOf(const CollectorTexts& inputs, const std::vector<SectionTexts>& rows) {
    const ReadCollector read = ReadCollectorTable(inputs, rows);
    std::optional<WrittenCalculation> sheet;
    if (read.InputsRead() && read.AllRowsWhole()) sheet = WriteCollector(read.inputs, read.rows, ComputeCollector(read.inputs, read.rows), read.sheetForm);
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

// The file shows the main collector's profile under its sheet, as a picture
// that a browser and Writer show: the SVG of the path, in base64; the file
// still gives back every text as typed, and saves again to the same bytes.
TEST(CollectorFile, TheFileShowsTheMainCollectorsProfile) {
    EXPECT_EQ(Base64(""), "");
    EXPECT_EQ(Base64("f"), "Zg==");
    EXPECT_EQ(Base64("fo"), "Zm8=");
    EXPECT_EQ(Base64("foo"), "Zm9v");
    EXPECT_EQ(Base64("foobar"), "Zm9vYmFy");
    std::vector<SectionTexts> rows{Row("1–2", "120", "0.9", "2", "1.2"), Row("3–2", "60", "1", "1"), Row("2–4", "90", "1.1", "1.5")};
    rows[0].groundStart = "101.2";
    rows[1].groundStart = "101.05";
    rows[2].groundStart = "100.4";
    rows[2].groundEnd = "99.9";
    CollectorTexts inputs = kRain;
    inputs.depths[0] = "1.6";
    const ReadCollector read = ReadCollectorTable(inputs, rows);
    const CollectorResult result = ComputeCollector(read.inputs, read.rows);
    const WrittenCalculation sheet = WriteCollector(read.inputs, read.rows, result);
    const std::string svg = MainCollectorSvg(read.rows, result, SectionRows(sheet));
    ASSERT_NE(svg.find("Продольный профиль коллектора 1–2 … 2–4"), std::string::npos);
    const std::string html = CollectorFileHtml(inputs, rows, &sheet, "", svg);
    EXPECT_NE(html.find("<img width=\"100%\" src=\"data:image/svg+xml;base64," + Base64(svg) + "\">"), std::string::npos);
    const CollectorFileReading reading = ReadCollectorFile(html);
    ASSERT_TRUE(reading.file) << reading.reason;
    EXPECT_EQ(reading.file->rows, rows);
    EXPECT_TRUE(reading.file->note.empty());
    EXPECT_EQ(CollectorFileHtml(reading.file->inputs, reading.file->rows, &sheet, "", svg), html);
    // No pipe laid, no picture.
    EXPECT_EQ(MainCollectorSvg(ReadCollectorTable(kRain, {Row("1–2", "120", "0.9", "2")}).rows,
                               ComputeCollector(ReadCollectorTable(kRain, {Row("1–2", "120", "0.9", "2")}).inputs,
                                                ReadCollectorTable(kRain, {Row("1–2", "120", "0.9", "2")}).rows),
                               SectionRows(sheet)),
              "");
}

TEST(CollectorFile, ATableNotYetWholeIsKeptCellByCell) {
    std::vector<SectionTexts> rows{Row("1–2", "120", "abc", "2"), Row("2–3", "", "", "1.5"), Row("кол.5--<6>&7", "1", "1"), Row("", "", "")};
    rows[1].slope = SlopeClass::Above003;
    rows[0].tcon = "7.5";
    const std::string html = FileOf({"80", "", "5", "100", ""}, rows);
    EXPECT_NE(html.find("Расчет не закончен: Рассчитано участков: 0 из 1. Исходные данные — как введены."), std::string::npos);
    EXPECT_NE(html.find("<td>кол.5--&lt;6&gt;&amp;7</td>"), std::string::npos);
    EXPECT_NE(html.find("x:num=\"2\">2</td><td></td><td></td><td></td><td></td><td></td><td></td><td></td><td align=\"right\" nowrap sdval=\"7.5\""),
              std::string::npos);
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
// Whatever the table holds, used by its calculation or not, the file gives
// it back as typed, says nothing of an edit, and is saved again to the same
// bytes: the rules set or not, each row's pipe, levels, vp, a head's own
// time and a fixed d, in every combination.
TEST(CollectorFile, AnUneditedFileGivesBackEveryTextAsTyped) {
    CollectorTexts set{"80", "1", "5", "", "", true, {"0.013", "300", "0.75", "6"}, {"1.9", "4.5"}};
    CollectorTexts unset{"80", "1", "5", "", "", true, {"", "", "", ""}, {"", ""}};
    // Hmin by hпр, with a greatest drop of its own.
    CollectorTexts byFreezing{"80", "1", "5", "", "", true, {"0.013", "300", "0.75", "6"}, {"", "4.5", "1.80", "0.7"}};
    // The slopes within Hmax, with Hmax and without.
    CollectorTexts withinHmax = set, withinNoHmax = unset;
    withinHmax.slopes = withinNoHmax.slopes = byFreezing.slopes = SlopeRule::SmallestWithinHmax;
    int sheets = 0, cases = 0;
    for (const CollectorTexts& inputs : {set, unset, kRain, byFreezing, withinHmax, withinNoHmax}) {
        for (const char* slope : {"", "0.005", "5‰"}) {
            for (int levels : {0, 1, 3}) {  // none, one (1–2's start), every well
                for (bool vp : {true, false}) {
                    for (bool ownTime : {false, true}) {
                        for (bool fixed : {false, true}) {
                            std::vector<SectionTexts> rows{Row("1–2", "120", vp ? "0.9" : "", "2", "0.5"), Row("2–3", "90", vp ? "1.1" : "", "1.5"),
                                                           Row("3–4", "80", vp ? "1.2" : "", "", "1.25")};
                            rows[1].slope = SlopeClass::From001To003;
                            rows[1].pipeSlope = slope;
                            if (levels >= 1) rows[0].groundStart = "105.2";
                            if (levels == 3) {
                                rows[1].groundStart = "104.9";
                                rows[2].groundStart = "104.50";
                                rows[2].groundEnd = "104.1";
                            }
                            if (ownTime) rows[0].tcon = "7";
                            if (fixed) rows[1].diameter = "400";
                            const std::string html = FileOf(inputs, rows);
                            const CollectorFileReading reading = ReadCollectorFile(html);
                            const std::string what = std::string("slope ") + slope + ", levels " + std::to_string(levels) + ", vp " +
                                                     std::to_string(vp) + ", own time " + std::to_string(ownTime) + ", fixed " +
                                                     std::to_string(fixed) + ", pipes «" + inputs.pipes[0] + "»";
                            ASSERT_TRUE(reading.file) << reading.reason << " " << what;
                            EXPECT_EQ(reading.file->note, "") << what;
                            EXPECT_EQ(reading.file->inputs, inputs) << what;
                            EXPECT_EQ(reading.file->rows, rows) << what;
                            EXPECT_EQ(FileOf(reading.file->inputs, reading.file->rows), html) << what;
                            sheets += reading.file->sheet ? 1 : 0;
                            ++cases;
                        }
                    }
                }
            }
        }
    }
    // A good part of them are sheets, not pages of cells as typed.
    EXPECT_GT(sheets, cases / 3);
}

// An input or a typed cell edited in the file's sheet is the sheet's, and
// said so, whichever of them: a ground level, Hmin, Hmax, a pipe's rule.
TEST(CollectorFile, AnEditOfTheSheetIsNoticedWhereverItIs) {
    CollectorTexts inputs = kRain;
    inputs.pipes = {"0.013", "300", "0.75", "6"};
    inputs.depths = {"1.9", "4.5"};
    std::vector<SectionTexts> rows{Row("1–2", "120", "0.9", "2", "0.5"), Row("2–3", "90", "1.1", "1.5"), Row("3–4", "80", "1.2", "", "1.25")};
    rows[0].groundStart = "105.2";
    rows[1].groundStart = "104.9";
    rows[2].groundStart = "104.5";
    rows[2].groundEnd = "104.1";
    const std::string html = FileOf(inputs, rows);
    struct Edit {
        std::string written, edited;
        std::function<std::string(const CollectorFile&)> taken;
        std::string expected;
    };
    const Edit edits[] = {
        {">104,90</td>", ">104,70</td>", [](const CollectorFile& f) { return f.rows.at(1).groundStart; }, "104.70"},
        {">1,9</td>", ">2,1</td>", [](const CollectorFile& f) { return f.inputs.depths[0]; }, "2.1"},
        {">4,5</td>", ">3,5</td>", [](const CollectorFile& f) { return f.inputs.depths[1]; }, "3.5"},
        {">0,75</td>", ">0,8</td>", [](const CollectorFile& f) { return f.inputs.pipes[2]; }, "0.8"},
    };
    // And hпр, where Hmin is by it.
    CollectorTexts byFreezing = inputs;
    byFreezing.depths = {"", "4.5", "1.8", "0.8"};
    const std::string frozen = FileOf(byFreezing, rows);
    EXPECT_EQ(ReadCollectorFile(frozen).file->note, "");
    std::string thawed = frozen;
    const std::string hpr = ">1,8</td>";
    ASSERT_NE(thawed.find(hpr), std::string::npos);
    thawed.replace(thawed.find(hpr), hpr.size(), ">2,2</td>");
    EXPECT_EQ(ReadCollectorFile(thawed).file->note, kEditedSheetNote);
    EXPECT_EQ(ReadCollectorFile(thawed).file->inputs.depths[2], "2.2");
    for (const Edit& edit : edits) {
        // Every place it is written (a well's level at both sections beside it).
        std::string changed = html;
        ASSERT_NE(changed.find(edit.written), std::string::npos) << edit.written;
        for (std::size_t at; (at = changed.find(edit.written)) != std::string::npos;) changed.replace(at, edit.written.size(), edit.edited);
        const CollectorFileReading reading = ReadCollectorFile(changed);
        ASSERT_TRUE(reading.file) << reading.reason;
        EXPECT_EQ(reading.file->note, kEditedSheetNote) << edit.edited;
        EXPECT_EQ(edit.taken(*reading.file), edit.expected) << edit.edited;
    }
}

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
    EXPECT_EQ(reading.file->inputs.depths, (std::array<std::string, 4>{}));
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

// The sheet's form comes back from the file, its sheet written in it; the
// hydraulic table's sheet, read as a pasted one, is taken for A4 and agrees.
TEST(CollectorFile, TheSheetsFormComesBack) {
    std::vector<SectionTexts> rows{Row("1–2", "120", "0.9", "2", "1.2"), Row("2–3", "90", "1.1", "1.5")};
    for (const SheetForm form : {SheetForm::PortraitTables, SheetForm::HydraulicTableA4, SheetForm::HydraulicTableA3}) {
        CollectorTexts inputs = kRain;
        inputs.sheetForm = form;
        const std::string html = FileOf(inputs, rows);
        EXPECT_EQ(html.find("Гидравлический расчет дождевой сети") != std::string::npos, form != SheetForm::PortraitTables);
        const CollectorFileReading reading = ReadCollectorFile(html);
        ASSERT_TRUE(reading.file) << reading.reason;
        EXPECT_EQ(reading.file->inputs.sheetForm, form);
        EXPECT_EQ(reading.file->note, "");
        const CollectorReading pasted = ReadCollectorSheet(html, true);
        ASSERT_TRUE(pasted.sheet) << pasted.reason;
        EXPECT_EQ(pasted.sheet->inputs.sheetForm, form == SheetForm::PortraitTables ? form : SheetForm::HydraulicTableA4);
        EXPECT_TRUE(CheckCollectorSheet(*pasted.sheet).Agrees()) << CheckMessage(CheckCollectorSheet(*pasted.sheet));
    }
}

// The rule of the slopes comes back from the sheet, as from the file; a
// file without it (1.6.0's) has the least depth's.
TEST(CollectorFile, TheRuleOfTheSlopesComesBack) {
    CollectorTexts inputs = kRain;
    inputs.depths = {"1.6", "3"};
    std::vector<SectionTexts> rows{Row("1–2", "150", "", "", "6")};
    rows[0].groundStart = "100";
    rows[0].groundEnd = "100";
    for (const SlopeRule rule : {SlopeRule::LeastDepth, SlopeRule::SmallestWithinHmax}) {
        inputs.slopes = rule;
        const std::string html = FileOf(inputs, rows);
        const CollectorReading pasted = ReadCollectorSheet(html, true);
        ASSERT_TRUE(pasted.sheet) << pasted.reason;
        EXPECT_EQ(pasted.sheet->inputs.slopes, rule);
        EXPECT_TRUE(CheckCollectorSheet(*pasted.sheet).Agrees()) << CheckMessage(CheckCollectorSheet(*pasted.sheet));
        EXPECT_EQ(ReadCollectorFile(html).file->inputs.slopes, rule);
    }
    // The two rules lay this flat section differently: the sheet says which.
    inputs.slopes = SlopeRule::SmallestWithinHmax;
    std::string within = FileOf(inputs, rows);
    EXPECT_NE(within.find(kWithinHmaxSlopesWords), std::string::npos);
    inputs.slopes = SlopeRule::LeastDepth;
    EXPECT_NE(FileOf(inputs, rows).find(kLeastDepthSlopesWords), std::string::npos);
    EXPECT_NE(FileOf(inputs, rows), within);
}

// A sheet of 1.6.0 whose head's end lay shallower than Hmin: its levels are
// laid again by the mended start, and the check names every section whose
// levels changed and why, as no edit of the sheet.
TEST(CollectorFile, ASheetOf160WhoseLevelsTheMendedStartChangesSaysWhy) {
    std::ifstream in(std::string(STORMFLOW_SHEET_FIXTURES) + "/1.6.0-shallow-end.html", std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const CollectorFileReading reading = ReadCollectorFile(html);
    ASSERT_TRUE(reading.file) << reading.reason;
    EXPECT_EQ(reading.file->note, "");
    ASSERT_TRUE(reading.file->sheet);
    const SheetCheck check = CheckCollectorSheet(*reading.file->sheet);
    const std::string message = CheckMessage(check);
    for (const char* changed : {"Участок 1-2, лоток нач.", "Участок 1-2, H кон."}) {
        EXPECT_NE(message.find(changed), std::string::npos) << changed << "\n" << message;
    }
    EXPECT_NE(std::find(check.notes.begin(), check.notes.end(), kEarlierLevelsNote), check.notes.end()) << message;
    // A sheet of now, with an invert edited, is no 1.6.0 sheet: no such note.
    const ReadCollector read = ReadCollectorTable(reading.file->inputs, reading.file->rows);
    std::string now = SheetHtml(WriteCollector(read.inputs, read.rows, ComputeCollector(read.inputs, read.rows)));
    const CollectorReading again = ReadCollectorSheet(now, true);
    ASSERT_TRUE(again.sheet);
    EXPECT_TRUE(CheckCollectorSheet(*again.sheet).notes.empty());
}

// A sheet of 1.7.0, which took the fall i · lp exactly and rounded the end's
// invert down, with its heads of then («i» for the kinds' number, «Труба»
// over the pipes' notes): it reads back, and the check names each invert
// the fall to 0,01 m moves, and says why.
TEST(CollectorFile, ASheetOf170WhoseFallsTheLevelsNowRoundSaysWhy) {
    std::ifstream in(std::string(STORMFLOW_SHEET_FIXTURES) + "/1.7.0-exact-fall.html", std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const CollectorReading reading = ReadCollectorSheet(html, true);
    ASSERT_TRUE(reading.sheet) << reading.reason;
    ASSERT_EQ(reading.sheet->rows.size(), 5u);
    EXPECT_EQ(reading.sheet->rows[2].diameter, "600");  // read from under «Труба»
    EXPECT_TRUE(reading.sheet->exactFall);
    const SheetCheck check = CheckCollectorSheet(*reading.sheet);
    const std::string message = CheckMessage(check);
    for (const char* changed : {"Участок 7–4, лоток кон.: в расчете 97,84 м, по исходным данным 97,85 м", "Участок 4–5, лоток нач."}) {
        EXPECT_NE(message.find(changed), std::string::npos) << changed << "\n" << message;
    }
    // The falls themselves agree: 0,152 written then is 0,15 now.
    EXPECT_EQ(message.find(", i · lp"), std::string::npos) << message;
    EXPECT_NE(std::find(check.notes.begin(), check.notes.end(), kExactFallNote), check.notes.end()) << message;
    // A sheet of now is not taken for one of 1.7.0.
    const ReadCollector read = ReadCollectorTable(reading.sheet->inputs, reading.sheet->rows);
    const CollectorReading now = ReadCollectorSheet(SheetHtml(WriteCollector(read.inputs, read.rows, ComputeCollector(read.inputs, read.rows))), true);
    ASSERT_TRUE(now.sheet);
    EXPECT_FALSE(now.sheet->exactFall);
    EXPECT_TRUE(CheckCollectorSheet(*now.sheet).Agrees());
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
