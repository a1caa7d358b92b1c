// Sheets read back: every form a sheet travels in restores its inputs and
// agrees; edited, broken or hostile texts give their reason.
#include "text/sheet_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/calc/mix_fixture.h"
#include "text/calculation_sheet.h"
#include "text/collector/reader.h"
#include "text/fault_text.h"
#include "text/number_text.h"
#include "text/pasted_text.h"
#include "text/russian_count.h"
#include "text/sheet_check.h"
#include "text/collector/sheet.h"

namespace stormflow {
namespace {

struct Case {
    const char* name;
    RunoffInputs in;
    std::optional<SurfaceMix> mix;
};

// The tenths of three kinds, whose sum in doubles is not 0,7 (0,1 + 0,2 +
// 0,4 is 0,7000000000000001).
const SurfaceMix kTenths = MixOf({{MixPart::Lawn, 0.1}, {MixPart::GroundSurface, 0.2}, {MixPart::Roofs, 0.4}});

// The worked example, P below 1, a tiny and a huge area, a mix, A just
// above the bound of 700 (83,4389 gives A = 700,003), a negative area, a mix
// of tenths, and a qr a hair below a rounding tie (16515,654999998307).
const Case kCases[] = {
    {"worked example", {80, 1, 20, 10, SurfaceKind::RoofOrAsphalt}, std::nullopt},
    {"P below 1", {80, 0.5, 10, 2.5, SurfaceKind::Lawn}, std::nullopt},
    {"tiny area", {80, 1, 20, 0.0001, SurfaceKind::Cobblestone}, std::nullopt},
    {"huge area", {120, 5, 3, 1000000, SurfaceKind::RoofOrAsphalt}, std::nullopt},
    {"mix", InputsFor(80, 1, 20, MixOf({{MixPart::Lawn, 3}, {MixPart::GravelPath, 1.25}, {MixPart::Roofs, 6}})),
     MixOf({{MixPart::Lawn, 3}, {MixPart::GravelPath, 1.25}, {MixPart::Roofs, 6}})},
    {"A beside a bound", {83.4389, 1, 20, 10, SurfaceKind::RoofOrAsphalt}, std::nullopt},
    {"negative area", {80, 1, 20, -10, SurfaceKind::RoofOrAsphalt}, std::nullopt},
    {"mix of tenths", InputsFor(80, 1, 20, kTenths), kTenths},
    {"qr beside a tie", {80, 1, 20, 1676.105, SurfaceKind::Lawn}, std::nullopt},
};

// The values a sheet compares: 13, and for a mix each kind's Zi and Zi·Fi,
// both sums and F.
int ComparedValues(const Case& c) { return 13 + (c.mix ? 3 + 2 * MixPartCount(*c.mix) : 0); }

// What the window says of a sheet that agrees in all its values, the noun
// agreeing with the number as Russian has it: 21 значение, 22 значения, 25 значений.
std::string AgreedMessage(int values) {
    const int last = values % 10, teen = values % 100 / 10 == 1;
    if (!teen && last == 1) return "Расчет проверен: " + std::to_string(values) + " значение совпадает";
    return "Расчет проверен: все " + std::to_string(values) + (!teen && last >= 2 && last <= 4 ? " значения" : " значений") +
           " совпадают";
}

RunoffResults Computed(const Case& c) { return c.mix ? ComputeRunoff(c.in, *c.mix) : ComputeRunoff(c.in); }
WrittenCalculation Written(const Case& c) { return WriteCalculation(c.in, Computed(c), c.mix); }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

// As a word processor gives plain text back: lines re-wrapped at 50
// letters, at blanks, and indented.
std::string Rewrapped(const std::string& text) {
    std::string out, line;
    std::size_t letters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            out += "    " + line + "\n";
            line.clear();
            letters = 0;
            continue;
        }
        if (c == ' ' && letters >= 50) {
            out += "    " + line + "\n";
            line.clear();
            letters = 0;
            continue;
        }
        line += c;
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++letters;
    }
    return out + line;
}

// As a spreadsheet copies the sheet's cells: label, value and unit apart by tabs.
std::string TabbedCells(const std::string& text) {
    std::string out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        std::string line = text.substr(from, end - from);
        const std::size_t equals = line.rfind(" = ");
        if (equals != std::string::npos) {
            line.replace(equals, 3, "\t");
            const std::size_t unit = line.find(' ', equals);
            if (unit != std::string::npos) line[unit] = '\t';
        }
        out += line + "\n";
        from = end + 1;
    }
    return out;
}

// As a spreadsheet copies cells that it quotes: each cell in double quotes,
// a quote inside one doubled.
std::string QuotedCells(const std::string& tabbed) {
    std::string out = "\"";
    for (const char c : tabbed) {
        if (c == '\t' || c == '\n') {
            out += std::string("\"") + c + "\"";
        } else {
            out += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
    }
    return out + "\"";
}

struct Form {
    const char* name;
    std::string text;
    bool html;
};

std::vector<Form> FormsOf(const Case& c) {
    const WrittenCalculation written = Written(c);
    const std::string text = SheetText(written), html = SheetHtml(written);
    return {{"text", text, false},
            {"HTML", html, true},
            {"text with Windows line ends", Replaced(text, "\n", "\r\n"), false},
            {"HTML with Windows line ends", Replaced(html, "\n", "\r\n"), true},
            {"text re-wrapped and indented", Rewrapped(text), false},
            {"text with tabs between cells", TabbedCells(text), false},
            {"cells quoted, with a quote inside one",
             QuotedCells(Replaced(TabbedCells(text), "Исходные данные", "Исходные данные \"по заданию\"")), false},
            // A mathematical letter, a check mark and an emoji: four bytes each in UTF-8.
            {"text among characters of four bytes", "𝐹 " + text + "\n✔ 😀 𝑞", false},
            {"HTML among characters of four bytes", Replaced(html, "<body>", "<body><p>📄 𝐴</p>"), true}};
}

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

TEST(SheetReader, EveryFormRestoresTheInputsAndAgrees) {
    for (const Case& c : kCases) {
        const RunoffResults original = Computed(c);
        for (const Form& form : FormsOf(c)) {
            SCOPED_TRACE(std::string(c.name) + ", " + form.name);
            const SheetReading reading = ReadSheet(form.text, form.html);
            ASSERT_TRUE(reading.sheet) << reading.reason;
            const PastedSheet& sheet = *reading.sheet;
            EXPECT_EQ(sheet.inputTexts[0], ExactDocumentNumber(c.in.q20).plain);
            EXPECT_EQ(sheet.inputTexts[1], ExactDocumentNumber(c.in.P).plain);
            EXPECT_EQ(sheet.inputTexts[2], ExactDocumentNumber(c.in.tr).plain);
            EXPECT_EQ(sheet.mix, c.mix);
            if (!c.mix) {
                EXPECT_EQ(sheet.surface, c.in.surface);
            }
            const RunoffInputs in = PastedInputs(sheet);
            const RunoffResults again = PastedResults(sheet, in);
            EXPECT_EQ(Bits(again.qr), Bits(original.qr));
            EXPECT_EQ(SheetText(WriteCalculation(in, again, sheet.mix)), SheetText(Written(c)));
            const SheetCheck check = CheckSheet(sheet, in, again);
            EXPECT_EQ(CheckMessage(check), AgreedMessage(ComparedValues(c)));
        }
    }
    // The qr of the last case lies within a millionth of a cent of a tie.
    const double qr = Computed(kCases[std::size(kCases) - 1]).qr;
    EXPECT_FALSE(RoundsToWritten(qr, 2, RoundedDocumentNumber(qr, 2), true)) << ExactDocumentNumber(qr).text;
}

// Sheets that 1.1.0 and 1.2.0 wrote (their own code, built from the history,
// wrote these files) come back as far as they hold their lines: 1.1.0 named
// neither γ nor mr, so two values fewer are compared.
TEST(SheetReader, SheetsOfEarlierVersionsComeBack) {
    const struct {
        const char* file;
        RunoffInputs in;
        int compared;
    } cases[] = {
        {"1.1.0-worked-example.txt", kCases[0].in, 11}, {"1.1.0-worked-example.html", kCases[0].in, 11},
        {"1.1.0-p-below-one.txt", kCases[1].in, 11},    {"1.1.0-p-below-one.html", kCases[1].in, 11},
        {"1.2.0-worked-example.txt", kCases[0].in, 13}, {"1.2.0-worked-example.html", kCases[0].in, 13},
        {"1.2.0-p-below-one.txt", kCases[1].in, 13},    {"1.2.0-p-below-one.html", kCases[1].in, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream file(std::string(STORMFLOW_SHEET_FIXTURES) + "/" + c.file, std::ios::binary);
        ASSERT_TRUE(file);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const SheetReading reading = ReadSheet(text, std::string_view(c.file).ends_with(".html"));
        ASSERT_TRUE(reading.sheet) << reading.reason;
        const RunoffInputs in = PastedInputs(*reading.sheet);
        EXPECT_EQ(Bits(in.q20), Bits(c.in.q20));
        EXPECT_EQ(Bits(in.P), Bits(c.in.P));
        EXPECT_EQ(Bits(in.tr), Bits(c.in.tr));
        EXPECT_EQ(Bits(in.F), Bits(c.in.F));
        EXPECT_EQ(in.surface, c.in.surface);
        EXPECT_EQ(CheckMessage(CheckSheet(*reading.sheet, in, PastedResults(*reading.sheet, in))), AgreedMessage(c.compared));
    }
}

// 1.3.0 wrote roofs and asphalt in one row (its own code, built from the
// history, wrote these files): the row's area comes back as the roofs', the
// sheet agrees, and the message says where the area went.
TEST(SheetReader, TheJoinedRoofRowOf130ComesBackAsRoofs) {
    const SurfaceMix block = MixOf({{MixPart::Lawn, 3}, {MixPart::GravelPath, 1}, {MixPart::Roofs, 6}});
    for (const char* name : {"1.3.0-several-kinds.txt", "1.3.0-several-kinds.html"}) {
        SCOPED_TRACE(name);
        std::ifstream file(std::string(STORMFLOW_SHEET_FIXTURES) + "/" + name, std::ios::binary);
        ASSERT_TRUE(file);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const SheetReading reading = ReadSheet(text, std::string_view(name).ends_with(".html"));
        ASSERT_TRUE(reading.sheet) << reading.reason;
        ASSERT_TRUE(reading.sheet->mix);
        EXPECT_EQ(*reading.sheet->mix, block);
        const RunoffInputs in = PastedInputs(*reading.sheet);
        const SheetCheck check = CheckSheet(*reading.sheet, in, PastedResults(*reading.sheet, in));
        EXPECT_TRUE(check.Agrees());
        EXPECT_EQ(CheckMessage(check), AgreedMessage(check.compared) +
                                           "\n\nКровля и асфальтобетонные покрытия записаны в расчете одной строкой: их "
                                           "площадь взята как площадь строки «Кровля зданий и сооружений».");
    }
    // The sheet written now has two rows, and no note.
    const RunoffInputs in = InputsFor(80, 1, 20, block);
    const SheetReading now = ReadSheet(SheetText(WriteCalculation(in, ComputeRunoff(in, block), block)), false);
    ASSERT_TRUE(now.sheet);
    EXPECT_FALSE(now.sheet->roofsWithAsphalt);
    EXPECT_EQ(CheckSheet(*now.sheet, in, PastedResults(*now.sheet, in)).notes, std::vector<std::string>{});
}

// Untreated crushed stone is named as the code names it; a sheet of 1.4.0
// or before names it as the window's option does, and comes back the same,
// alone or in a mix.
TEST(SheetReader, ASurfaceNamedAsTheOptionNamesItComesBack) {
    const std::string now = "Щебеночные покрытия, не обработанные вяжущими", before = "Щебеночное покрытие не обработанное вяжущими";
    RunoffInputs alone{80, 1, 20, 3, SurfaceKind::UntreatedCrushedStone};
    const SurfaceMix block = MixOf({{MixPart::Lawn, 3}, {MixPart::UntreatedCrushedStone, 1.5}});
    const RunoffInputs mixed = InputsFor(80, 1, 20, block);
    for (const bool mix : {false, true}) {
        const RunoffInputs& in = mix ? mixed : alone;
        const std::string text = mix ? SheetText(WriteCalculation(in, ComputeRunoff(in, block), block)) : SheetText(WriteCalculation(in, ComputeRunoff(in)));
        // The mix's table wraps a long name: its last word on a line of its own.
        const std::string from = mix ? now.substr(0, now.rfind(' ')) : now, to = mix ? before.substr(0, before.rfind(' ')) : before;
        ASSERT_NE(text.find(from), std::string::npos) << text;
        std::string earlier = text;
        for (std::size_t at; (at = earlier.find(from)) != std::string::npos;) earlier.replace(at, from.size(), to);
        for (const std::string& form : {text, earlier}) {
            const SheetReading reading = ReadSheet(form, false);
            ASSERT_TRUE(reading.sheet) << reading.reason << form;
            if (mix) {
                ASSERT_TRUE(reading.sheet->mix);
                EXPECT_EQ(*reading.sheet->mix, block);
            } else {
                EXPECT_EQ(reading.sheet->surface, SurfaceKind::UntreatedCrushedStone);
            }
        }
    }
}

// Roofs and asphalt are two rows with one Zi: each area comes back as typed,
// and an edited area of either is named by its row.
TEST(SheetReader, RoofsAndAsphaltComeBackApart) {
    const SurfaceMix site = MixOf({{MixPart::Lawn, 3}, {MixPart::Roofs, 1.2}, {MixPart::Asphalt, 0.8}});
    const RunoffInputs in = InputsFor(80, 1, 20, site);
    const std::string sheet = SheetText(WriteCalculation(in, ComputeRunoff(in, site), site));
    for (const bool html : {false, true}) {
        const std::string text = html ? SheetHtml(WriteCalculation(in, ComputeRunoff(in, site), site)) : sheet;
        const SheetReading reading = ReadSheet(text, html);
        ASSERT_TRUE(reading.sheet) << reading.reason;
        ASSERT_TRUE(reading.sheet->mix);
        EXPECT_EQ(*reading.sheet->mix, site);
        const RunoffInputs back = PastedInputs(*reading.sheet);
        EXPECT_TRUE(CheckSheet(*reading.sheet, back, PastedResults(*reading.sheet, back)).Agrees());
    }
    const std::string text = Replaced(sheet, "0,28   0,224", "0,28   0,225");
    ASSERT_NE(text, sheet);
    const SheetReading edited = ReadSheet(text, false);
    ASSERT_TRUE(edited.sheet);
    const RunoffInputs back = PastedInputs(*edited.sheet);
    EXPECT_EQ(CheckSheet(*edited.sheet, back, PastedResults(*edited.sheet, back)).differences,
              std::vector<std::string>{"Zi·Fi (Асфальтобетонные покрытия дорог): в расчете 0,225, по исходным данным 0,224"});
}

// The worked example's sheet with one text replaced, read and checked as the window does.
SheetCheck CheckOfEdited(const std::string& from, const std::string& to) {
    const SheetReading reading = ReadSheet(Replaced(SheetText(Written(kCases[0])), from, to), false);
    if (!reading.sheet) {
        ADD_FAILURE() << reading.reason;
        return {};
    }
    const RunoffInputs in = PastedInputs(*reading.sheet);
    return CheckSheet(*reading.sheet, in, PastedResults(*reading.sheet, in));
}

// A result edited by hand is named, with the value written and the value now.
TEST(SheetReader, AnEditedValueIsListedAlone) {
    const SheetCheck check = CheckOfEdited("Расход дождевых вод: qr = 726,05 л/с", "Расход дождевых вод: qr = 700,00 л/с");
    EXPECT_EQ(check.differences, std::vector<std::string>{"qr: в расчете 700,00 л/с, по исходным данным 726,05 л/с"});
    EXPECT_EQ(CheckMessage(check),
              "Расчет не совпадает с пересчетом по его исходным данным:\nqr: в расчете 700,00 л/с, по исходным данным "
              "726,05 л/с");

    // An input edited by hand is read as written; what follows from it no longer agrees.
    const SheetReading edited =
        ReadSheet(Replaced(SheetText(Written(kCases[0])), "площадь стока = 10 га", "площадь стока = 12 га"), false);
    ASSERT_TRUE(edited.sheet);
    EXPECT_EQ(edited.sheet->inputTexts[3], "12");
    const SheetCheck moved = CheckOfEdited("площадь стока = 10 га", "площадь стока = 12 га");
    EXPECT_EQ(moved.differences.size(), 7u);  // qr's line, qcal and the five results
    EXPECT_TRUE(moved.otherCoefficients.empty());
}

// A sheet made with other coefficients says which, and claims no match.
TEST(SheetReader, OtherCoefficientsAreNamed) {
    const SheetCheck check = CheckOfEdited("напорного режима (по n, как в таблице СНиП) = 0,65", "напорного режима (по n, как в таблице СНиП) = 0,60");
    EXPECT_EQ(check.otherCoefficients, std::vector<std::string>{"β: в расчете 0,60, в программе 0,65"});
    EXPECT_EQ(CheckMessage(check).find("совпадают"), std::string::npos);
    EXPECT_EQ(CheckMessage(check).rfind("Расчет составлен с другими коэффициентами", 0), 0u);

    // The roofs' Zmid of a sheet whose P was edited disagrees as a value.
    const SheetCheck moved = CheckOfEdited("превышения расчетной интенсивности дождя = 1 год",
                                           "превышения расчетной интенсивности дождя = 2 года");
    EXPECT_TRUE(moved.otherCoefficients.empty());
    EXPECT_NE(std::find(moved.differences.begin(), moved.differences.end(), "Zmid: в расчете 0,28, по исходным данным 0,26"),
              moved.differences.end());

    // Another Zmid of a fixed kind, even one that rounds to the program's.
    const std::string lawns = SheetText(Written(kCases[1]));
    for (const char* other : {"0,05", "0,04"}) {
        const SheetReading reading =
            ReadSheet(Replaced(lawns, "(по виду поверхности) = 0,038", std::string("(по виду поверхности) = ") + other), false);
        ASSERT_TRUE(reading.sheet);
        const RunoffInputs in = PastedInputs(*reading.sheet);
        EXPECT_EQ(CheckSheet(*reading.sheet, in, PastedResults(*reading.sheet, in)).otherCoefficients,
                  std::vector<std::string>{std::string("Zmid: в расчете ") + other + ", в программе 0,038"});
    }
}

TEST(SheetReader, BrokenOrHostileTextsGiveTheirReason) {
    const std::string sheet = SheetText(Written(kCases[0]));
    const std::string html = SheetHtml(Written(kCases[0]));
    const struct {
        const char* name;
        std::string text;
        bool html;
        std::string reason;
    } cases[] = {
        {"plain words", "Протокол совещания от 12 марта", false, kNoSheetReason},
        {"empty", "", false, kNoSheetReason},
        {"only the title", "Расчет расхода дождевых вод", false,
         "В расчете нет строки «q20 — интенсивность дождя для данной местности продолжительностью 20 мин (при периоде "
         "однократного превышения 1 год)»"},
        {"a line missing", Replaced(sheet, "tr — расчетная продолжительность дождя = 20 мин\n", ""), false,
         "В расчете нет строки «tr — расчетная продолжительность дождя»"},
        {"no number", Replaced(sheet, "площадь стока = 10 га", "площадь стока = десять га"), false,
         "В строке «F — расчетная площадь стока» нет числа"},
        {"a value no number", Replaced(sheet, "= 671,1526", "= 671,15,26"), false, "В строке «A» нет числа"},
        {"no surface", Replaced(sheet, "Поверхность: Кровля", "Поверхность: Крыша"), false,
         "В строке «Поверхность» нет вида поверхности"},
        {"megabytes", sheet + std::string(kPastedTextLimit, ' '), false,
         "В буфере обмена больше 8192 КБ текста: лист расчета не бывает таким длинным, и текст не читается"},
        {"binary", sheet + std::string("\0\x01\x02", 3), false, kNoSheetReason},
        {"not UTF-8", "\xff\xfe" + sheet, false, kNoSheetReason},
        {"HTML nested thousands deep",
         [&] {
             std::string deep;
             for (int i = 0; i < 20000; ++i) deep += "<div><table><tr><td>";
             return deep + html;
         }(),
         true, ""},
        {"a script in the HTML", "<script>" + html + "</script>", true, kNoSheetReason},
    };
    for (const auto& c : cases) {
        const SheetReading reading = ReadSheet(c.text, c.html);
        EXPECT_EQ(reading.reason, c.reason) << c.name;
        EXPECT_EQ(reading.sheet.has_value(), c.reason.empty()) << c.name;
    }
}

// A mix's sheet edited or broken by hand: what cannot be read is refused
// with its reason, as the kinds' dialog would refuse it; what is read is
// checked, each value edited named as a value that disagrees or as a
// coefficient of another program.
TEST(SheetReader, EditedOrBrokenMixSheets) {
    const std::string sheet = SheetText(Written(kCases[4]));
    const std::string tenths = SheetText(Written(kCases[7]));
    const std::string lawns = "Газоны                                   3   0,038    0,114";
    const std::string sums = "Итого                                10,25           1,9065";
    const struct {
        const char* name;
        std::string text;
        std::string reason;  // why it is refused; empty where it is read
        std::vector<std::string> differences, otherCoefficients;
    } cases[] = {
        {"an area below a square metre", Replaced(sheet, lawns, "Газоны  0,00001   0,038    0,114"),
         "В таблице видов поверхности: Газоны: площадь меньше 1 м², а нужно не меньше 0,0001 га", {}, {}},
        {"an area finer than the total's digits", Replaced(sheet, lawns, "Газоны  3,0000000000001   0,038    0,114"),
         "В таблице видов поверхности: Газоны: рядом с другими видами площадь должна быть кратна 0,000000000001 га", {}, {}},
        {"a total above the largest", Replaced(sheet, lawns, "Газоны  300000   0,038    0,114"),
         "В таблице видов поверхности: Сумма площадей видов — не больше 100000 га", {}, {}},
        {"the sums' row deleted", Replaced(sheet, sums + "\n", ""), "В таблице видов поверхности нет сумм", {}, {}},
        {"a sum missing", Replaced(sheet, sums, "Итого  10,25"), "В таблице видов поверхности нет сумм", {}, {}},
        {"a kind's number missing", Replaced(sheet, lawns, "Газоны  3   0,038"),
         "В таблице видов поверхности нет чисел в строке «Газоны»", {}, {}},
        {"every kind's row deleted", Replaced(Replaced(Replaced(sheet, lawns + "\n", ""), "Гравийные садово-парковые дорожки     1,25    0,09   0,1125\n", ""), "Кровля зданий и сооружений,              6    0,28     1,68\n", ""),
         "В расчете нет таблицы видов поверхности", {}, {}},
        {"a kind's row deleted", Replaced(sheet, lawns + "\n", ""), "",
         {"F: в расчете 10,25 га, по исходным данным 7,25 га", "ΣFi: в расчете 10,25 га, по исходным данным 7,25 га",
          "Σ(Zi·Fi): в расчете 1,9065, по исходным данным 1,7925", "Zmid: в расчете 0,186, по исходным данным 0,247",
          "qr: в расчете 494,37 л/с, по исходным данным 464,80 л/с"},
         {}},
        {"the sums garbled", Replaced(sheet, sums, "Итого                                10,5           1,9056"), "",
         {"ΣFi: в расчете 10,5 га, по исходным данным 10,25 га", "Σ(Zi·Fi): в расчете 1,9056, по исходным данным 1,9065"}, {}},
        {"a product garbled", Replaced(sheet, "0,09   0,1125", "0,09   0,1152"), "",
         {"Zi·Fi (Гравийные садово-парковые дорожки): в расчете 0,1152, по исходным данным 0,1125"}, {}},
        {"F edited by hand", Replaced(sheet, "площадь стока = 10,25 га", "площадь стока = 10,3 га"), "",
         {"F: в расчете 10,3 га, по исходным данным 10,25 га"}, {}},
        {"F of the tenths edited by hand", Replaced(tenths, "площадь стока = 0,7 га", "площадь стока = 0,8 га"), "",
         {"F: в расчете 0,8 га, по исходным данным 0,7 га"}, {}},
        {"another Zi of a fixed kind", Replaced(sheet, "3   0,038", "3   0,04"), "", {},
         {"Zi (Газоны): в расчете 0,04, в программе 0,038"}},
        {"another n", Replaced(sheet, "(P ≥ 1) = 0,71", "(P ≥ 1) = 0,72"), "", {}, {"n: в расчете 0,72, в программе 0,71"}},
        {"another γ", Replaced(sheet, "γ — показатель степени = 1,54", "γ — показатель степени = 1,5"), "", {},
         {"γ: в расчете 1,5, в программе 1,54"}},
        {"another mr", Replaced(sheet, "за год = 150", "за год = 120"), "", {}, {"mr: в расчете 120, в программе 150"}},
        // The roofs' Zi follows from A: another P makes it a value that disagrees.
        {"P edited", Replaced(sheet, "превышения расчетной интенсивности дождя = 1 год", "превышения расчетной интенсивности дождя = 2 года"), "",
         {"Zi (Кровля зданий и сооружений): в расчете 0,28, по исходным данным 0,26"}, {}},
        {"another β and a changed qr", Replaced(Replaced(sheet, "режима (по n, как в таблице СНиП) = 0,65", "режима (по n, как в таблице СНиП) = 0,6"), "Расход дождевых вод: qr = 494,37 л/с", "Расход дождевых вод: qr = 500,00 л/с"), "",
         {"qr: в расчете 500,00 л/с, по исходным данным 494,37 л/с"}, {"β: в расчете 0,6, в программе 0,65"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.text, sheet);
        const SheetReading reading = ReadSheet(c.text, false);
        EXPECT_EQ(reading.reason, c.reason);
        ASSERT_EQ(reading.sheet.has_value(), c.reason.empty());
        if (!reading.sheet) continue;
        const RunoffInputs in = PastedInputs(*reading.sheet);
        const SheetCheck check = CheckSheet(*reading.sheet, in, PastedResults(*reading.sheet, in));
        EXPECT_EQ(check.differences.empty(), c.differences.empty());
        EXPECT_EQ(check.otherCoefficients, c.otherCoefficients);
        // Each is named in the message, under its heading.
        const std::string message = CheckMessage(check);
        for (const std::string& line : c.differences) {
            EXPECT_NE(std::find(check.differences.begin(), check.differences.end(), line), check.differences.end()) << line;
            EXPECT_NE(message.find("\n" + line), std::string::npos) << message;
        }
        for (const std::string& line : c.otherCoefficients) EXPECT_NE(message.find("\n" + line), std::string::npos) << message;
        if (!c.otherCoefficients.empty()) {
            EXPECT_EQ(message.rfind("Расчет составлен с другими коэффициентами", 0), 0u);
        }
        if (!c.differences.empty() && !c.otherCoefficients.empty()) {
            EXPECT_NE(message.find("\nПо коэффициентам программы иначе получаются:\n"), std::string::npos) << message;
        }
    }
}

// Every count the program writes agrees with its number.
TEST(RussianCount, TheNounAgreesWithItsNumber) {
    const CountedNoun values{"значение", "значения", "значений"};
    const std::pair<unsigned long long, const char*> cases[] = {
        {0, "0 значений"},   {1, "1 значение"},    {2, "2 значения"},    {4, "4 значения"},     {5, "5 значений"},
        {11, "11 значений"}, {12, "12 значений"},  {14, "14 значений"},  {20, "20 значений"},   {21, "21 значение"},
        {22, "22 значения"}, {25, "25 значений"},  {101, "101 значение"}, {111, "111 значений"}, {112, "112 значений"},
        {122, "122 значения"}, {1001, "1001 значение"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(Counted(n, values), text);
    EXPECT_EQ(AgreedMessage(22), "Расчет проверен: все 22 значения совпадают");
    SheetCheck check;
    for (const int n : {11, 13, 19, 21, 22, 24, 25}) {
        check.compared = n;
        EXPECT_EQ(CheckMessage(check), AgreedMessage(n));
    }
    check.compared = 21;
    EXPECT_EQ(CheckMessage(check), "Расчет проверен: 21 значение совпадает");
}

// The largest text a sheet may be, kept where every reader passes: a
// single sheet and a collector's, each padded to the limit, read; a byte
// more, and neither is read, and the reason is the size.
TEST(PastedText, EveryReaderStopsAtTheOneLimit) {
    const RunoffInputs in{80, 1, 20, 10, SurfaceKind::RoofOrAsphalt};
    const WrittenCalculation singleSheet = WriteCalculation(in, ComputeRunoff(in));
    Section section;
    section.name = "1–2";
    section.length = 100;
    section.velocity = 1;
    section.area.SetArea(MixPart::Lawn, 1);
    const CollectorInputs rain{80, 1, 5, 0, 0};
    const WrittenCalculation collectorSheet = WriteCollector(rain, {section}, ComputeCollector(rain, {section}));
    for (const bool html : {false, true}) {
        const std::string single = html ? SheetHtml(singleSheet) : SheetText(singleSheet);
        const std::string collector = html ? SheetHtml(collectorSheet) : SheetText(collectorSheet);
        const std::string padding = html ? "<p></p>" : " ";
        const auto padded = [&](const std::string& sheet, std::size_t size) {
            std::string text = sheet;
            while (text.size() + padding.size() <= size) text += padding;
            return text + std::string(size - text.size(), ' ');
        };
        const std::string atLimit = padded(single, kPastedTextLimit), over = padded(single, kPastedTextLimit + 1);
        EXPECT_TRUE(ReadSheet(atLimit, html).sheet) << html;
        EXPECT_EQ(ReadSheet(over, html).reason, TooLongReason()) << html;
        const std::string collectorAtLimit = padded(collector, kPastedTextLimit), collectorOver = padded(collector, kPastedTextLimit + 1);
        EXPECT_TRUE(ReadCollectorSheet(collectorAtLimit, html).sheet) << html;
        EXPECT_TRUE(IsCollectorSheet(collectorAtLimit, html)) << html;
        EXPECT_EQ(ReadCollectorSheet(collectorOver, html).reason, TooLongReason()) << html;
        EXPECT_FALSE(IsCollectorSheet(collectorOver, html)) << html;
        EXPECT_EQ(FlattenPastedText(over, html).refusal, FlatText::Refusal::TooLong);
    }
}

// A message of many differences keeps to the lines it is given: its first
// lines, how many more there are, and the whole message as its details.
TEST(SheetCheck, ALongMessageKeepsToItsLines) {
    SheetCheck check;
    check.compared = 300;
    for (int i = 1; i <= 60; ++i) check.differences.push_back("Участок " + std::to_string(i) + "–0, tr: в расчете 1 мин, по исходным данным 2 мин");
    const ShortCheckMessage message = CheckMessageWithin(check, 20);
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n') + 1; };
    EXPECT_EQ(lines(message.shown), 20);
    EXPECT_EQ(message.details, CheckMessage(check));
    EXPECT_TRUE(message.shown.starts_with("Расчет не совпадает с пересчетом по его исходным данным:\nУчасток 1–0, tr"));
    // 61 lines in all, 19 of them shown: 42 more.
    EXPECT_TRUE(message.shown.ends_with("\n… и еще 42 строки: все сообщение — в подробностях.")) << message.shown;
    check.differences.resize(3);
    EXPECT_EQ(CheckMessageWithin(check, 20).shown, CheckMessage(check));
    EXPECT_EQ(CheckMessageWithin(check, 20).details, "");
}

// Entities are read up to the longest, and an ampersand that starts none
// stays itself, however many there are.
TEST(PastedText, EntitiesUpToTheLongestAndBareAmpersands) {
    EXPECT_EQ(FlattenPastedText("a&hellip;b&#x10FFFF;c&#1041;&nbsp;d", true).words, "a…b\U0010FFFFcБ d");
    EXPECT_EQ(FlattenPastedText("&#x0010FFFF; &amp", true).words, "&#x0010FFFF; &amp");
    const std::string many(1000, '&');
    EXPECT_EQ(FlattenPastedText(many + ";" + many, true).words, many + ";" + many);
}

// Inputs the window would fault on fault the same way here, before the
// window is touched.
TEST(SheetReader, InputsThatFaultRaiseTheCalculationsFault) {
    const std::string sheet = SheetText(Written(kCases[0]));
    const SheetReading zeroP = ReadSheet(Replaced(sheet, "дождя = 1 год", "дождя = 0 лет"), false);
    ASSERT_TRUE(zeroP.sheet);
    const RunoffInputs in = PastedInputs(*zeroP.sheet);
    try {
        PastedResults(*zeroP.sheet, in);
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), FaultKind::InvalidArgument);
    }
    const SheetReading huge = ReadSheet(Replaced(sheet, "= 80 л/(с·га)", "= 1" + std::string(400, '0') + " л/(с·га)"), false);
    ASSERT_TRUE(huge.sheet);
    EXPECT_THROW(PastedInputs(*huge.sheet), ArithmeticFault);
}

// The fault of a pasted sheet is said of the sheet: its line and value, or
// all its inputs where no one line is at fault.
TEST(SheetReader, APastedSheetsFaultNamesItsLine) {
    const std::string sheet = SheetText(Written(kCases[0]));
    const std::string P = "P — период однократного превышения расчетной интенсивности дождя";
    const std::string q20 = "q20 — интенсивность дождя для данной местности продолжительностью 20 мин (при периоде однократного превышения 1 год)";
    const std::string tr = "tr — расчетная продолжительность дождя";
    const struct {
        std::string from, to;
        FaultKind kind;
        std::string start;
    } cases[] = {
        {P + " = 1 год", P + " = 0 лет", FaultKind::InvalidArgument, "в строке «" + P + "» P = 0."},
        {P + " = 1 год", P + " = 0,005 года", FaultKind::InvalidArgument, "в строке «" + P + "» P = 0,005."},
        {"= 80 л/(с·га)", "= -80 л/(с·га)", FaultKind::InvalidArgument, "в строке «" + q20 + "» q20 = -80."},
        {tr + " = 20 мин", tr + " = -5 мин", FaultKind::InvalidArgument, "в строке «" + tr + "» tr = -5."},
        {tr + " = 20 мин", tr + " = 0 мин", FaultKind::DivisionByZero, "в строке «" + tr + "» tr = 0."},
        {"= 80 л/(с·га)", "= 1" + std::string(400, '0') + " л/(с·га)", FaultKind::Overflow,
         "в строке «" + q20 + "» q20 = 10000000000000000000…."},
        {"= 80 л/(с·га)", "= 1" + std::string(300, '0') + " л/(с·га)", FaultKind::Overflow,
         "(q20 = 10000000000000000000…, P = 1, tr = 20, F = 10)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const SheetReading reading = ReadSheet(Replaced(sheet, c.from, c.to), false);
        ASSERT_TRUE(reading.sheet) << reading.reason;
        try {
            PastedResults(*reading.sheet, PastedInputs(*reading.sheet));
            ADD_FAILURE() << "no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), c.kind);
            const std::string expected = "Расчет из буфера обмена не выполнить по его исходным данным" +
                                         std::string(c.start.front() == '(' ? " " : ": ") + c.start + "\n\n" +
                                         FaultMessage(c.kind);
            EXPECT_EQ(PastedFaultMessage(*reading.sheet, fault.kind()), expected);
        }
    }
}

}  // namespace
}  // namespace stormflow
