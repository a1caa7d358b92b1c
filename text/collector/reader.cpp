#include "text/collector/reader.h"

#include <algorithm>
#include <map>

#include "text/captions.h"
#include "text/collector/section_text.h"
#include "text/exact_decimal.h"
#include "text/formula_text.h"
#include "text/number_text.h"
#include "text/pasted_text.h"
#include "text/sheet_reader.h"
#include "text/sheet_words.h"
#include "text/collector/sheet.h"
#include "text/collector/hydraulic_table.h"
#include "text/written_lines.h"

namespace stormflow {

namespace {

const char* const kNoCollector = kNoCollectorReason;
const char* const kBalanceHead = "Участок";

// The worked-out columns of the sections' table, by their place in a row's
// cells after the name, with their units.
struct WorkedCell {
    std::size_t index;
    const char* name;
    const char* unit;
};
constexpr WorkedCell kWorkedCells[] = {
    // Not the section tr нач. comes from: a name, which the network gives, not a value.
    {section_cell::kTp, "tp", "мин"},        {section_cell::kTrStart, "tr нач.", "мин"},
    {section_cell::kTr, "tr", "мин"},        {section_cell::kOwnF, "F участка", "га"},   {section_cell::kUpstreamF, "F выше", "га"},
    {section_cell::kF, "F", "га"},           {section_cell::kProductSum, "Σ(Zi·Fi)", "га"}, {section_cell::kZmid, "Zmid", ""},
    {section_cell::kQr, "qr", "л/с"},        {section_cell::kK, "K", ""},             {section_cell::kUnevenQr, "K·qr", "л/с"},
    {section_cell::kLargestQr, "qr наиб.", "л/с"}, {section_cell::kOwnQcal, "qcal", "л/с"},
    {section_cell::kQcal, "qcal прин.", "л/с"}, {section_cell::kDiameter, "d", "мм"}, {section_cell::kPipeVelocity, "v", "м/с"},
    {section_cell::kCapacity, "Q", "л/с"},
    {section_cell::kFall, "i · lp", "м"},
    // The levels: a proposed slope, and all that follows from the levels typed.
    {section_cell::kPipeSlope, "i", ""},     {section_cell::kGroundEnd, "земля кон.", "м"}, {section_cell::kGroundSlope, "уклон земли", ""},
    {section_cell::kLeastSlope, "i при vmin", ""}, {section_cell::kLevelSlope, "i в таблице отметок", ""},
    {section_cell::kLevelFall, "i · lp в таблице отметок", "м"},
    {section_cell::kInvertStart, "лоток нач.", "м"}, {section_cell::kInvertEnd, "лоток кон.", "м"}, {section_cell::kDepthStart, "H нач.", "м"},
    {section_cell::kDepthEnd, "H кон.", "м"},
    // What the hydraulic table adds: the pipe's R, y and C.
    {section_cell::kRadius, "R", "м"}, {section_cell::kExponent, "y", ""}, {section_cell::kChezy, "C", ""}};
// Those of 1.4.0's one table, by the cells this version writes: it had no
// tr at the start, no own and upstream areas, no largest qr and one qcal, the accepted.
constexpr WorkedCell kWorkedCellsOf140[] = {
    {section_cell::kTp, "tp", "мин"}, {section_cell::kTr, "tr", "мин"}, {section_cell::kF, "F", "га"},
    {section_cell::kProductSum, "Σ(Zi·Fi)", ""}, {section_cell::kZmid, "Zmid", ""}, {section_cell::kQr, "qr", "л/с"},
    {section_cell::kQcal, "qcal прин.", "л/с"}};
constexpr const char* kAcceptedName = "qcal прин.";

// The word that starts each table's caption, and so ends the table before it.
constexpr const char* kTableWord = "Таблица ";
// The word before a section's name in a row's note: kTakenNote ends with it.
constexpr std::string_view kNoteWordBeforeName = "участка";

bool IsDash(std::string_view word) { return word == "—"; }

// What a levels' note writes in numbers, checked as a cell is: the drop in
// the well at the start, the pipe's Hmin by hпр, the wells needed between
// the ends; each the word after its words in the note, or a dash.
struct NoteNumber {
    const char* name;
    const char* words;
    const char* unit;
    std::optional<std::size_t> column;  // the hydraulic table's, which writes it in a column
};
const NoteNumber kLevelNoteNumbers[] = {{"перепад", "перепад ", "м", section_cell::kDrop},
                                        {"Hmin трубы", "Hmin трубы ", "м", section_cell::kPipeLeastDepth},
                                        {"промежуточных колодцев", "нужно ", "", std::nullopt}};

std::string NumberInNote(std::string_view note, const NoteNumber& number) {
    const std::size_t at = note.rfind(number.words);
    if (at == std::string_view::npos) return "—";
    const std::size_t from = at + std::string_view(number.words).size();
    const std::size_t to = note.find(' ', from);
    std::string word(note.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
    for (char& c : word) c = c == ',' ? '.' : c;
    return word;
}
// A kind's Zi as a message names it: "Zi (Газоны)".
std::string KindZName(int part) { return "Zi (" + PartName(static_cast<MixPart>(part)) + ")"; }
bool IsCell(std::string_view word) { return IsWrittenNumber(word) || IsDash(word); }
bool IsName(std::string_view word) { return ParseSectionName(word).has_value(); }
std::string Plain(std::string_view word) { return IsDash(word) ? "—" : WithFullStop(std::string(word)); }

class Reader {
public:
    explicit Reader(std::string flat) : flat_(std::move(flat)) {}

    CollectorReading Read() {
        PastedCollector sheet;
        const std::size_t title = flat_.find(kCollectorSheetTitle);
        if (title == std::string::npos) return {std::nullopt, kNoCollector};
        from_ = title;
        const struct {
            const Quantity& quantity;
            std::string* into;
        } inputs[] = {{kRainIntensity, &sheet.inputs.q20}, {kPlacement, &sheet.inputs.P}, {kConcentration, &sheet.inputs.tcon},
                      {kGutterLength, &sheet.inputs.lcan}, {kGutterVelocity, &sheet.inputs.vcan}};
        for (const auto& input : inputs) {
            const std::string label = QuantityName(input.quantity).Plain();
            const std::optional<std::string> value = ValueOfLine(label);
            if (!value) return {std::nullopt, "В строке «" + label + "» нет числа"};
            *input.into = *value;
        }
        // The pipes' rules, where a row has a pipe; else the program's own.
        const Quantity* const pipeInputs[] = {&kPipeRoughness, &kLeastDiameter, &kLeastVelocity, &kGreatestVelocity};
        for (std::size_t k = 0; k < std::size(pipeInputs); ++k) {
            const std::string label = QuantityName(*pipeInputs[k]).Plain();
            if (const std::optional<std::string> value = ValueOfLine(label)) sheet.inputs.pipes[k] = *value;
        }
        // The depths, where a row has a level and they are set.
        const Quantity* const depthInputs[] = {&kLeastDepth, &kGreatestDepth, &kFreezingDepth, &kGreatestDrop};
        for (std::size_t k = 0; k < std::size(depthInputs); ++k) {
            if (const std::optional<std::string> value = ValueOfLine(QuantityName(*depthInputs[k]).Plain())) sheet.inputs.depths[k] = *value;
        }
        const std::string condition = " (" + PCondition(ParseInputNumber(sheet.inputs.P)).Plain() + ")";
        // β by n, or (1.4.0) by the condition of P.
        for (const auto& [quantity, after] : {std::pair{&kExponent, condition}, std::pair{&kBeta, " (" + std::string(kBetaCondition) + ")"},
                                              std::pair{&kBeta, condition}, std::pair{&kGammaExponent, std::string()},
                                              std::pair{&kMrParameter, std::string()}}) {
            const std::string label = QuantityName(*quantity).Plain() + after;
            const std::string symbol = SymbolOf(*quantity).Plain();
            if (std::any_of(sheet.coefficients.begin(), sheet.coefficients.end(), [&](const auto& c) { return c.first == symbol; })) continue;
            if (const std::optional<std::string> value = ValueOfLine(label)) {
                sheet.coefficients.push_back({symbol, *value});
            }
        }
        ReadKinds(sheet);
        // K not applied, where the engineer turned it off.
        sheet.inputs.unevenRain = flat_.find(kUnevenRainOffLine, from_) == std::string::npos;
        // 1.6.0's rule of the levels, which laid a start no lower than the ground less Hmin and the crowns.
        sheet.levelsOf160 = flat_.find("отметка лотка в начале головного участка", from_) != std::string::npos;
        // An earlier rule of the levels, without the fall to 0,01 m.
        sheet.exactFall = flat_.find("отметка лотка", from_) != std::string::npos && flat_.find(kFallRoundedWords, from_) == std::string::npos;
        // The rule of the slopes, chosen within Hmax (with Hmax or without); else the least depth's.
        if (flat_.find("«наименьший диаметр в пределах Hmax»", from_) != std::string::npos) sheet.inputs.slopes = SlopeRule::SmallestWithinHmax;
        if (std::string reason = ReadCalculation(sheet); !reason.empty()) return {std::nullopt, reason};
        if (std::string reason = ReadSections(sheet); !reason.empty()) return {std::nullopt, reason};
        if (std::string reason = ReadHeadTimes(sheet); !reason.empty()) return {std::nullopt, reason};
        return {std::move(sheet), ""};
    }

private:
    // Where a line starts: at a word's start ("n — " is not the end of "vcan — ").
    std::size_t LineStart(std::string_view start) const {
        for (std::size_t at = flat_.find(start, from_); at != std::string::npos; at = flat_.find(start, at + 1)) {
            if (at == 0 || flat_[at - 1] == ' ') return at;
        }
        return std::string::npos;
    }

    // A line's number: the first after its start (after the whole label,
    // where that holds numbers of its own), with or without " = " before it,
    // as the text writes it and as a table's cell holds it.
    std::optional<std::string> ValueOf(std::string_view start, std::string_view label = {}) const {
        std::size_t at = LineStart(start);
        if (at == std::string::npos) return std::nullopt;
        if (!label.empty()) {
            if (flat_.compare(at, label.size(), label) != 0) return std::nullopt;
            at += label.size();
        }
        // Right after the label, or after its " = ": never a number of the next line.
        const std::vector<std::string_view> words = Words(std::string_view(flat_).substr(at, 64));
        const std::size_t first = !words.empty() && words.front() == "=" ? 1 : 0;
        if (first >= words.size() || !IsWrittenNumber(words[first])) return std::nullopt;
        return WithFullStop(std::string(words[first]));
    }

    // The number of the line with this whole label, found by its symbol and
    // the first letters after it ("n — к" is not "n — п").
    std::optional<std::string> ValueOfLine(const std::string& label) const { return ValueOf(label.substr(0, label.find(' ') + 4), label); }

    // The words between two texts, the first after from_.
    std::vector<std::string_view> Between(std::string_view start, std::string_view end) const {
        const std::size_t at = LineStart(start);
        if (at == std::string::npos) return {};
        const std::size_t stop = flat_.find(end, at + start.size());
        return Words(std::string_view(flat_).substr(at + start.size(), stop == std::string::npos ? std::string::npos : stop - at - start.size()));
    }

    // The kinds' Zi: each row's part number, then its Zi.
    void ReadKinds(PastedCollector& sheet) const {
        // Headed «№» since 1.8.0, «i» before.
        std::vector<std::string_view> words = Between("Вид поверхности № Zi ", "Формулы");
        if (words.empty()) words = Between("Вид поверхности i Zi ", "Формулы");
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i].size() == 1 && words[i][0] >= '1' && words[i][0] <= '8' && IsWrittenNumber(words[i + 1])) {
                sheet.coefficients.push_back({KindZName(words[i][0] - '0'), WithFullStop(std::string(words[i + 1]))});
            }
        }
    }

    // A and tcan: the number at the end of each line.
    std::string ReadCalculation(PastedCollector& sheet) const {
        // The collector's tcan ends where the heads' own times begin, if any has.
        const std::string_view tcanEnd = LineStart(kHeadTimesSection) != std::string::npos ? kHeadTimesSection : kSectionsSection;
        const std::vector<std::string_view> a = Between("A = q20", "tcan"), tcan = Between("tcan", tcanEnd);
        const auto last = [](const std::vector<std::string_view>& words) -> std::string {
            for (auto word = words.rbegin(); word != words.rend(); ++word) {
                if (IsWrittenNumber(*word)) return WithFullStop(std::string(*word));
            }
            return "";
        };
        if (last(a).empty()) return "В строке «A = …» нет числа";
        if (last(tcan).empty()) return "В строке «tcan …» нет числа";
        sheet.cells.push_back({"", "A", last(a), ""});
        sheet.cells.push_back({"", "tcan", last(tcan), "мин"});
        return "";
    }

    // A row of a table of sections: its name, then its cells, by section_cell
    // from the table's first; "" for a cell the sheet has not.
    struct Row {
        std::string name;
        std::vector<std::string> cells;
    };

    // The cells after a name: numbers or dashes, a section's name where its
    // column holds one, the slope as one or two words, and a note's words up
    // to the next row's name (a note names a section only after «участка»).
    // A numbered table's rows start with their number: a note then goes on
    // to the next row's number and name, and its notes are the row's one.
    std::string ReadRows(const std::vector<std::string_view>& words, const std::vector<std::size_t>& order, std::vector<Row>& rows,
                         bool numbered = false) const {
        const auto startsRow = [&](std::size_t i, std::size_t number) {
            return i + 1 < words.size() && words[i] == std::to_string(number) && IsName(words[i + 1]);
        };
        for (std::size_t i = 0; i < words.size();) {
            if (numbered) {
                if (!startsRow(i, rows.size() + 1)) return "В таблице участков нет строки " + std::to_string(rows.size() + 1);
                ++i;
            }
            if (!IsName(words[i])) return "В таблице участков строка без имени участка";
            Row row{std::string(words[i]), std::vector<std::string>(section_cell::kCount)};
            ++i;
            for (const std::size_t c : order) {
                if (c == section_cell::kSlope) {
                    // "< 0,01", "0,01–0,03" or "> 0,03".
                    if (i < words.size() && (words[i] == "<" || words[i] == ">") && i + 1 < words.size()) {
                        row.cells[c] = std::string(words[i]) + " " + std::string(words[i + 1]);
                        i += 2;
                    } else if (i < words.size()) {
                        row.cells[c] = std::string(words[i++]);
                    }
                    continue;
                }
                if (c == section_cell::kNote || c == section_cell::kPipeNote || c == section_cell::kLevelNote) {
                    // Its words, up to the next row's name (or number and name).
                    // A numbered row's note ends at any number and name: a row out of its place is then named.
                    const auto numberAndName = [&](std::size_t at) {
                        return at + 1 < words.size() && !words[at].empty() &&
                               std::all_of(words[at].begin(), words[at].end(), [](char d) { return d >= '0' && d <= '9'; }) &&
                               IsName(words[at + 1]);
                    };
                    const auto ends = [&](std::size_t at) {
                        return numbered ? numberAndName(at) : IsName(words[at]) && words[at - 1] != kNoteWordBeforeName;
                    };
                    for (; i < words.size() && !ends(i); ++i) row.cells[c] += (row.cells[c].empty() ? "" : " ") + std::string(words[i]);
                    if (numbered) row.cells[section_cell::kPipeNote] = row.cells[section_cell::kLevelNote] = row.cells[c];
                    continue;
                }
                const bool name = c == section_cell::kTrFrom && i < words.size() && IsName(words[i]);
                if (i >= words.size() || !(IsCell(words[i]) || name)) return "В таблице участков нет чисел в строке «" + row.name + "»";
                row.cells[c] = name ? std::string(words[i]) : Plain(words[i]);
                ++i;
            }
            rows.push_back(std::move(row));
        }
        return "";
    }

    // The hydraulic table, where the sheet has one: its columns known by its
    // heads (as the text writes them, or with the notes under the rows, as
    // the HTML does), its pages' heads passed over, its rows numbered.
    std::string ReadHydraulicTable(std::vector<Row>& rows, std::optional<HydraulicColumns>& found) const {
        const std::size_t caption = flat_.find(kHydraulicTableCaption, from_);
        if (caption == std::string::npos) return "";
        const std::size_t after = caption + std::string_view(kHydraulicTableCaption).size() + 1;
        if (after > flat_.size()) return "В расчете нет таблицы гидравлического расчета с известными заголовками";
        for (int flags = 0; flags < 32; ++flags) {
            const HydraulicColumns columns{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0, (flags & 16) != 0};
            for (const bool notesBelow : {false, true}) {
                const std::string heads = HydraulicHeadsText(columns, notesBelow);
                if (flat_.compare(after, heads.size(), heads) != 0) continue;
                const std::size_t end = flat_.find("Расчет выполнен", after);
                std::string region = flat_.substr(after + heads.size(), end == std::string::npos ? std::string::npos : end - after - heads.size());
                // Each page's «Продолжение таблицы N» and the heads again.
                for (std::size_t at = region.find(kContinuedWords); at != std::string::npos; at = region.find(kContinuedWords, at)) {
                    const std::size_t number = region.find(' ', at + std::string_view(kContinuedWords).size());
                    if (number == std::string::npos || number + 1 > region.size() || region.compare(number + 1, heads.size(), heads) != 0) {
                        ++at;
                        continue;
                    }
                    region.erase(at, number + 1 + heads.size() - at);
                }
                const std::vector<std::string_view> words = Words(region);
                found = columns;
                return ReadRows(words, HydraulicTableLayout(columns).cells, rows, true);
            }
        }
        return "В расчете нет таблицы гидравлического расчета с известными заголовками";
    }

    std::string ReadSections(PastedCollector& sheet) const {
        std::vector<Row> rows;
        const WorkedCell* worked = kWorkedCells;
        std::size_t workedCount = std::size(kWorkedCells);
        std::optional<HydraulicColumns> hydraulic;
        if (std::string reason = ReadHydraulicTable(rows, hydraulic); !reason.empty()) return reason;
        if (hydraulic) {
            sheet.inputs.sheetForm = SheetForm::HydraulicTableA4;
        } else if (const std::vector<std::string_view> before = Between(HeadsText(SectionHeadsOf140()), kBalanceSection); !before.empty()) {
            // 1.4.0's one table: l, v, tp, tr, F, Σ(Zi·Fi), Zmid, qr, slope, qcal, note.
            sheet.oneQcalColumn = true;
            worked = kWorkedCellsOf140;
            workedCount = std::size(kWorkedCellsOf140);
            static constexpr std::size_t kCells140[] = {section_cell::kLength, section_cell::kVelocity, section_cell::kTp, section_cell::kTr,
                                                        section_cell::kF, section_cell::kProductSum, section_cell::kZmid, section_cell::kQr,
                                                        section_cell::kSlope, section_cell::kQcal, section_cell::kNote};
            if (std::string reason = ReadRows(before, std::vector<std::size_t>(std::begin(kCells140), std::end(kCells140)), rows); !reason.empty()) {
                return reason;
            }
        } else {
            // This version's three tables of the same rows, each up to the next table's caption.
            for (const SectionSheetTable& table : kSectionTables) {
                // With K and K · qr where a row has K < 1, or without them.
                bool withK = true;
                std::vector<std::string_view> words = Between(HeadsText(SectionTableHeads(table, true)), kTableWord);
                if (words.empty()) {
                    withK = false;
                    words = Between(HeadsText(SectionTableHeads(table, false)), kTableWord);
                }
                if (words.empty()) return "В расчете нет таблицы участков «" + std::string(table.caption) + "»";
                std::vector<Row> part;
                if (std::string reason = ReadRows(words, SectionTableCells(table, withK), part); !reason.empty()) return reason;
                if (&table == &kSectionTables[0]) {
                    rows = std::move(part);
                    continue;
                }
                if (part.size() != rows.size()) return "В таблицах участков разное число строк";
                for (std::size_t r = 0; r < rows.size(); ++r) {
                    if (part[r].name != rows[r].name) return "В таблицах участков строки «" + rows[r].name + "» и «" + part[r].name + "» не совпадают";
                    for (std::size_t c = table.first; c < table.end; ++c) rows[r].cells[c] = part[r].cells[c];
                }
            }
        }
        if (rows.empty()) return "В таблице участков нет ни одного участка";
        // The pipes' table, where a row has a pipe, and the levels', where a row has a level.
        bool levelled = hydraulic && hydraulic->levelled;
        for (const SectionSheetTable* table : {&kPipeTable, &kLevelTable}) {
            if (sheet.oneQcalColumn || hydraulic) break;
            std::vector<Markup> heads = SectionTableHeads(*table, false);
            std::vector<std::string_view> words = Between(HeadsText(heads), kTableWord);
            // Before 1.8.0 the pipes' notes were headed «Труба».
            if (words.empty() && table == &kPipeTable) {
                heads.back() = Markup("Труба");
                words = Between(HeadsText(heads), kTableWord);
            }
            if (words.empty()) continue;
            levelled = levelled || table == &kLevelTable;
            std::vector<Row> part;
            if (std::string reason = ReadRows(words, SectionTableCells(*table, false), part); !reason.empty()) return reason;
            if (part.size() != rows.size()) return "В таблицах участков разное число строк";
            for (std::size_t r = 0; r < rows.size(); ++r) {
                if (part[r].name != rows[r].name) return "В таблицах участков строки «" + rows[r].name + "» и «" + part[r].name + "» не совпадают";
                for (std::size_t c = table->first; c < table->end; ++c) rows[r].cells[c] = part[r].cells[c];
            }
        }
        // The ground at each node, once: at the section leaving it, and at a
        // lower node no section leaves, or whose level the section leaving it
        // writes otherwise (typed twice, differently).
        std::map<std::string, std::string> startOf;
        for (const Row& row : rows) {
            if (const std::optional<SectionNodes> nodes = ParseSectionName(row.name)) startOf[nodes->from] = row.cells[section_cell::kGroundStart];
        }
        std::map<std::string, std::array<std::string, kMixPartCount>> areas;
        if (std::string reason = ReadBalance(areas); !reason.empty()) return reason;
        for (const Row& row : rows) {
            SectionTexts texts;
            texts.name = row.name;
            // A row with a pipe: its i, its own n where it is not the collector's, its d where it was fixed; its vp is the pipe's.
            const std::string& i = row.cells[section_cell::kPipeSlope];
            const bool piped = !i.empty() && !IsDash(i);
            if (IsDash(row.cells[section_cell::kLength]) || (!piped && IsDash(row.cells[section_cell::kVelocity]))) {
                return "В строке «" + row.name + "» нет lp или vp";
            }
            texts.length = row.cells[section_cell::kLength];
            if (levelled) {
                const std::string &start = row.cells[section_cell::kGroundStart], &end = row.cells[section_cell::kGroundEnd];
                if (IsWrittenNumber(start)) texts.groundStart = start;
                const auto leaving = startOf.find(ParseSectionName(row.name)->to);
                if (IsWrittenNumber(end) && (leaving == startOf.end() || leaving->second != end)) texts.groundEnd = end;
            }
            // A slope proposed from the levels, not typed: its least slope for vmin is written.
            const bool proposed = levelled && IsWrittenNumber(row.cells[section_cell::kLeastSlope]);
            if (piped) {
                if (!proposed) texts.pipeSlope = i;
                const std::string& n = row.cells[section_cell::kRoughness];
                if (!n.empty() && !IsDash(n) && ParseInputNumber(n) != ParseInputNumber(sheet.inputs.pipes[0])) texts.roughness = n;
                if (row.cells[section_cell::kPipeNote].find(kFixedDiameterNote) != std::string::npos) texts.diameter = row.cells[section_cell::kDiameter];
                if (!IsDash(row.cells[section_cell::kVelocity])) sheet.cells.push_back({row.name, "vp", row.cells[section_cell::kVelocity], "м/с"});
            } else {
                texts.velocity = row.cells[section_cell::kVelocity];
            }
            const std::string& slope = row.cells[section_cell::kSlope];
            bool known = false;
            for (const SlopeClass s : {SlopeClass::Below001, SlopeClass::From001To003, SlopeClass::Above003}) {
                if (slope == SlopeText(s)) {
                    texts.slope = s;
                    known = true;
                }
            }
            if (!known) return "В строке «" + row.name + "» нет уклона";
            const auto own = areas.find(row.name);
            if (own == areas.end()) return "В таблице площадей нет участка «" + row.name + "»";
            texts.areas = own->second;
            sheet.rows.push_back(std::move(texts));
            for (std::size_t w = 0; w < workedCount; ++w) {
                if (!row.cells[worked[w].index].empty()) sheet.cells.push_back({row.name, worked[w].name, row.cells[worked[w].index], worked[w].unit});
            }
            // A row whose pipe is laid: its note's drop, Hmin and wells, checked too.
            const std::string& invert = row.cells[section_cell::kInvertStart];
            if (!invert.empty() && !IsDash(invert)) {
                for (const NoteNumber& number : kLevelNoteNumbers) {
                    // The hydraulic table writes the drop and Hmin by hпр in columns (a dash, or none, where there is none).
                    const std::string column = number.column ? row.cells[*number.column] : std::string();
                    const std::string written = hydraulic && number.column ? (column.empty() ? "—" : column)
                                                                           : NumberInNote(row.cells[section_cell::kLevelNote], number);
                    sheet.cells.push_back({row.name, number.name, written, number.unit});
                }
            }
        }
        return "";
    }

    // The heads' own times: "Участок 3–2: tcon = 10 мин, lcan = 200 м,
    // vcan = 0,7 м/с; tcan = … = 6 мин", each into its row, its tcan a cell.
    std::string ReadHeadTimes(PastedCollector& sheet) const {
        if (LineStart(kHeadTimesSection) == std::string::npos) return "";
        const std::vector<std::string_view> words = Between(kHeadTimesSection, kSectionsSection);
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (words[i] != "Участок" || i + 1 >= words.size() || words[i + 1].empty() || words[i + 1].back() != ':') continue;
            const std::string name(words[i + 1].substr(0, words[i + 1].size() - 1));
            std::size_t end = i + 2;
            while (end < words.size() && words[end] != "Участок") ++end;
            // Each of the three after its symbol and "="; tcan the last number of the line.
            std::array<std::string, 3> own;
            const char* symbols[] = {"tcon", "lcan", "vcan"};
            std::string tcan;
            for (std::size_t k = i + 2; k < end; ++k) {
                for (std::size_t s = 0; s < 3; ++s) {
                    // The first of each: the formula of tcan names lcan and vcan again.
                    if (own[s].empty() && words[k] == symbols[s] && k + 2 < end && words[k + 1] == "=" && IsWrittenNumber(words[k + 2])) {
                        own[s] = WithFullStop(std::string(words[k + 2]));
                    }
                }
                if (IsWrittenNumber(words[k])) tcan = WithFullStop(std::string(words[k]));
            }
            const auto row = std::find_if(sheet.rows.begin(), sheet.rows.end(), [&](const SectionTexts& r) { return r.name == name; });
            if (row == sheet.rows.end() || own[0].empty() || own[1].empty() || own[2].empty() || tcan.empty()) {
                return "В строке «Участок " + name + ": …» своего времени нет чисел tcon, lcan, vcan и tcan или такого участка";
            }
            row->tcon = own[0];
            row->lcan = own[1];
            row->vcan = own[2];
            sheet.cells.push_back({name, "tcan", tcan, "мин"});
            i = end - 1;
        }
        return "";
    }

    // Each section's own areas by part, as typed: none where the balance has a dash.
    std::string ReadBalance(std::map<std::string, std::array<std::string, kMixPartCount>>& areas) const {
        const std::string_view end = LineStart(kOutletsSection) != std::string::npos ? kOutletsSection : "Расчет выполнен";
        const std::vector<std::string_view> words = Between(std::string(kBalanceSection) + " " + kBalanceHead, end);
        if (words.empty()) return "В расчете нет таблицы площадей участков";
        // The heads up to «Всего, га»: each kind's number, as «Газоны (F1), га» writes it, or as 1.4.0's «F1, га».
        std::vector<int> parts;
        std::size_t i = 0;
        for (; i < words.size(); ++i) {
            if (words[i] == "Всего," && i + 1 < words.size() && words[i + 1] == "га") {
                i += 2;
                break;
            }
            std::string_view head = words[i];
            if (!head.empty() && head.front() == '(') head.remove_prefix(1);
            if (head.size() >= 3 && head.substr(head.size() - 2) == ")," ) head = head.substr(0, head.size() - 2);
            else if (!head.empty() && head.back() == ',') head.remove_suffix(1);
            if (head.size() == 2 && head[0] == 'F' && head[1] >= '1' && head[1] <= '8') parts.push_back(head[1] - '0');
        }
        if (parts.empty() || i > words.size()) return "В таблице площадей нет заголовка";
        while (i < words.size() && words[i] != kMixTotalRow) {
            const std::string name(words[i]);
            if (!IsName(name)) return "В таблице площадей строка без имени участка";
            std::array<std::string, kMixPartCount> own;
            for (std::size_t p = 0; p <= parts.size(); ++p) {
                if (i + 1 + p >= words.size() || !IsCell(words[i + 1 + p])) return "В таблице площадей нет чисел в строке «" + name + "»";
                if (p < parts.size() && !IsDash(words[i + 1 + p])) own[static_cast<std::size_t>(parts[p] - 1)] = WithFullStop(std::string(words[i + 1 + p]));
            }
            areas[name] = own;
            i += parts.size() + 2;
        }
        return "";
    }

    // A table's heads as the words that start its rows.
    static std::string HeadsText(const std::vector<Markup>& heads) {
        std::string text;
        for (const Markup& head : heads) text += (text.empty() ? "" : " ") + head.Plain();
        return text + " ";
    }

    std::string flat_;
    std::size_t from_ = 0;
};

// A written value agrees with the program's as written, or at the fewer
// digits of the two: the program's rounded to the written decimals (a
// spreadsheet drops the zeros at the end), or the written rounded to the
// program's (a sheet that writes more digits than the program does).
bool Agrees(const std::string& written, const std::string& program) {
    if (written == program) return true;
    if (written == "—" || program == "—") return false;
    // Below 0 (a level, the ground's slope): the same sign, and their digits agree.
    const bool below = written.rfind('-', 0) == 0;
    if (below != (program.rfind('-', 0) == 0)) return false;
    if (below) return Agrees(written.substr(1), program.substr(1));
    const int decimals = WrittenDecimals(written), programDecimals = WrittenDecimals(program);
    const bool longer = decimals > programDecimals;
    const std::optional<std::string> rounded = longer ? RoundPlainDecimal(written, programDecimals) : RoundPlainDecimal(program, decimals);
    return rounded && ParseInputNumber(*rounded) == ParseInputNumber(longer ? program : written);
}

std::string Shown(const std::string& plain, const std::string& unit) {
    if (plain == "—") return plain;  // no number, no unit
    const std::string text = PlainDocumentNumber(plain).text;
    return unit.empty() ? text : text + " " + unit;
}

}  // namespace

bool IsCollectorSheet(std::string_view pasted, bool html) {
    const FlatText flat = FlattenPastedText(pasted, html);
    return flat.words && flat.words->find(kCollectorSheetTitle) != std::string::npos;
}

CollectorReading ReadCollectorSheet(std::string_view pasted, bool html) {
    FlatText flat = FlattenPastedText(pasted, html);
    if (flat.refusal == FlatText::Refusal::TooLong) return {std::nullopt, TooLongReason()};
    if (!flat.words) return {std::nullopt, kNoCollector};
    return Reader(std::move(*flat.words)).Read();
}

SheetCheck CheckCollectorSheet(const PastedCollector& sheet) {
    SheetCheck check;
    ReadCollector read = ReadCollectorTable(sheet.inputs, sheet.rows);
    // A sheet of 1.4.0 worked every cell exactly, and is checked as it was written then.
    if (sheet.oneQcalColumn) {
        read.inputs.working = CellWorking::Exact;
        read.inputs.unevenRain = false;  // it only noted K
    }
    const CollectorResult result = ComputeCollector(read.inputs, read.rows);
    std::optional<WrittenCalculation> written;
    try {
        if (read.InputsRead()) written = WriteCollector(read.inputs, read.rows, result);
    } catch (const std::invalid_argument&) {
    }
    // The program's own cells, by section and column. A and tcan are the
    // collector's, compared with the program's own values as the rows take
    // them: their digits never depend on which rows calculate.
    std::map<std::pair<std::string, std::string>, std::string> program;
    std::map<std::string, std::string> coefficients;
    if (written) {
        // As the program writes them, or (1.4.0's, worked exactly) as they are.
        const bool asWritten = read.inputs.working == CellWorking::AsWritten;
        const auto writtenAs = [asWritten](double value, int decimals) {
            return (asWritten && value != 0.0 ? TableDocumentNumber(value, decimals) : ExactDocumentNumber(value)).plain;
        };
        program[{"", "A"}] = writtenAs(result.A, kRainParameterDecimals);
        program[{"", "tcan"}] = writtenAs(result.tcan, kTimeDecimals);
        for (std::size_t r = 0; r < read.rows.size(); ++r) {
            const SectionResult& section = result.sections[r];
            if (read.rows[r].headTime && section.Calculated() && section.incoming.empty()) {
                program[{read.rows[r].name, "tcan"}] = writtenAs(section.tcan, kTimeDecimals);
            }
        }
        for (const WrittenSection& section : written->sections) {
            for (const WrittenLine& line : section.lines) {
                const std::string label = line.label.Plain();
                for (const Quantity* quantity : {&kExponent, &kBeta, &kGammaExponent, &kMrParameter}) {
                    if (label.rfind(QuantityName(*quantity).Plain(), 0) == 0) coefficients[SymbolOf(*quantity).Plain()] = line.plain;
                }
            }
            if (!section.table) continue;
            if (section.title == kCoefficientsSection) {
                for (const WrittenTableRow& row : section.table->rows) coefficients[KindZName(std::stoi(row.cells[0].plain))] = row.cells[1].plain;
            }
        }
        for (const WrittenTableRow& row : SectionRows(*written)) {
            for (const WorkedCell& worked : kWorkedCells) {
                const WrittenCell& cell = row.cells.at(worked.index);
                program[{row.name.Plain(), worked.name}] = cell.plain.empty() ? cell.value : cell.plain;
            }
            // A piped row's vp, its pipe's v.
            const WrittenCell& vp = row.cells.at(section_cell::kVelocity);
            program[{row.name.Plain(), "vp"}] = vp.plain.empty() ? vp.value : vp.plain;
            for (const NoteNumber& number : kLevelNoteNumbers) {
                program[{row.name.Plain(), number.name}] = NumberInNote(row.cells.at(section_cell::kLevelNote).value, number);
            }
        }
    }
    for (const auto& [name, value] : sheet.coefficients) {
        ++check.compared;
        const auto found = coefficients.find(name);
        const std::string now = found == coefficients.end() ? "—" : found->second;
        if (now == value || (now != "—" && ParseInputNumber(now) == ParseInputNumber(value))) continue;
        // The roofs' and asphalt's Zi follows from A: a value that disagrees, not another program's coefficient.
        const bool roofs = name == KindZName(static_cast<int>(MixPart::Roofs)) || name == KindZName(static_cast<int>(MixPart::Asphalt));
        std::string line = name + ": в расчете " + Shown(value, "") + (roofs ? ", по исходным данным " : ", в программе ") + Shown(now, "");
        (roofs ? check.differences : check.otherCoefficients).push_back(std::move(line));
    }
    bool acceptedDiffers = false, levelsDiffer = false, fallDiffers = false;
    for (const WrittenCollectorCell& cell : sheet.cells) {
        ++check.compared;
        const auto found = program.find({cell.section, cell.column});
        const std::string now = found == program.end() ? "—" : found->second;
        if (Agrees(cell.written, now)) continue;
        const std::string where = cell.section.empty() ? cell.column : "Участок " + cell.section + ", " + cell.column;
        check.differences.push_back(where + ": в расчете " + Shown(cell.written, cell.unit) + ", по исходным данным " + Shown(now, cell.unit));
        if (sheet.oneQcalColumn && cell.column == kAcceptedName) acceptedDiffers = true;
        const bool level = cell.column == "лоток нач." || cell.column == "лоток кон." || cell.column == "H нач." || cell.column == "H кон." ||
                           std::any_of(std::begin(kLevelNoteNumbers), std::end(kLevelNoteNumbers),
                                       [&](const NoteNumber& number) { return cell.column == number.name; });
        if (sheet.levelsOf160 && level) levelsDiffer = true;
        if (sheet.exactFall && !sheet.levelsOf160 && level) fallDiffers = true;
    }
    if (fallDiffers) check.notes.push_back(kExactFallNote);
    if (acceptedDiffers) check.notes.push_back(kEarlierDesignFlowNote);
    if (levelsDiffer) check.notes.push_back(kEarlierLevelsNote);
    return check;
}

}  // namespace stormflow
