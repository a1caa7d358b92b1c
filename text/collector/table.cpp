/*
 * Turns the typed text of a collector's inputs and section rows into numbers, with a reason beside
 * each cell that cannot be read, and words what the table says of its rows. ReadCollectorTable
 * reads the shared inputs first, then every row, and only then the ground levels across rows,
 * because a level can turn a row without a slope into one with a pipe. A cell that fails leaves a
 * stand-by value in the calculation's inputs, so the values mean something only together with
 * their reasons. The later functions take that reading and the calculated result, and produce
 * fault texts, marks and the verdict. Those that name, insert or split rows work on the typed
 * texts alone.
 */
#include "text/collector/table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "calc/collector/network.h"
#include "text/collector/section_text.h"
#include "text/russian_count.h"
#include "text/exact_decimal.h"
#include "text/mix_area_limit.h"
#include "text/number_text.h"
#include "text/surface_mix_text.h"

namespace stormflow {

namespace {

// The words "например 2.5" must stay as they are here: WithCommaExample looks for exactly them to
// write the example with a comma.
const char* const kNotANumber = "Не число: запишите цифрами, например 2.5";

// Each node's number, where it is one: the next new node follows the largest.
std::optional<long long> NodeNumber(const std::string& node) {
    // The whole text has to be digits: "12" gives 12, while "12а" stops before the letter and
    // gives nothing, as does a number too long for long long. NextFreeNode then leaves such a node
    // out of its largest.
    long long number = 0;
    const auto [end, error] = std::from_chars(node.data(), node.data() + node.size(), number);
    if (error != std::errc() || end != node.data() + node.size()) return std::nullopt;
    return number;
}

// "… например 2.5" as the table's cells write it, "… например 2,5".
std::string WithCommaExample(std::string reason) {
    // A reason without these words, such as the one on the diameter, comes back unchanged.
    constexpr std::string_view kExample = "например 2.5";
    if (const std::size_t at = reason.find(kExample); at != std::string::npos) reason.replace(at, kExample.size(), "например 2,5");
    return reason;
}

}  // namespace

// A cell left blank that the row needs is not counted here but kept in missing, so a caller that
// asks whether a row is whole has to test both.
bool SectionReasons::Any() const {
    return !name.empty() || !length.empty() || !velocity.empty() || !tcon.empty() || !lcan.empty() || !vcan.empty() ||
           !pipeSlope.empty() || !roughness.empty() || !diameter.empty() || !groundStart.empty() || !groundEnd.empty() ||
           std::any_of(areas.begin(), areas.end(), [](const std::string& reason) { return !reason.empty(); });
}

// A table without rows counts as whole, since there is no row to fail.
bool ReadCollector::AllRowsWhole() const {
    return std::none_of(reasons.begin(), reasons.end(), [](const SectionReasons& r) { return r.Any() || !r.missing.empty(); });
}

// Covers the rain and gutter inputs, the pipes' rules and the depths alike. While it is false some
// of the inputs hold stand-by values, so RowFaultReason and CollectorVerdict ask it before they
// speak of any row.
bool ReadCollector::InputsRead() const {
    const auto none = [](const std::string& reason) { return reason.empty(); };
    return std::all_of(inputReasons.begin(), inputReasons.end(), none) && std::all_of(pipeReasons.begin(), pipeReasons.end(), none) &&
           std::all_of(depthReasons.begin(), depthReasons.end(), none);
}

// Takes a slope as a plain ratio or in per mille: "5‰" loses its sign, reads as 5 and becomes
// 0.005, the same as "0.005" typed. The sign takes several bytes, so it is compared and cut as a
// piece, and the text is trimmed again for a space before it.
CellNumber ReadPipeSlope(std::string_view typed) {
    std::string_view text = TrimmedText(typed);
    constexpr std::string_view kPerMille = "\u2030";
    const bool perMille = text.size() >= kPerMille.size() && text.substr(text.size() - kPerMille.size()) == kPerMille;
    if (perMille) text = TrimmedText(text.substr(0, text.size() - kPerMille.size()));
    CellNumber number = ReadCellNumber(text, false);
    if (number.value && perMille) *number.value /= 1000.0;
    // Replaces the whole result, value included, so that a slope of 0 cannot go on as a number
    // with only a reason beside it.
    if (number.value && !(*number.value > 0.0)) number = {std::nullopt, "Уклон трубы — больше 0"};
    return number;
}

// Whole millimetres from 1 to 100000: 400 passes, 400.5 and 0 do not. The callers cast the value
// to int, which the upper bound keeps within range.
CellNumber ReadDiameter(std::string_view typed) {
    CellNumber number = ReadCellNumber(typed, false);
    if (number.value && !(*number.value >= 1.0 && *number.value <= 100000.0 && std::trunc(*number.value) == *number.value)) {
        number = {std::nullopt, "Диаметр — целое число миллиметров, например 400"};
    }
    return number;
}

// ReadCellNumber refuses negative numbers, but a ground level may lie below zero. The sign is
// therefore taken off first, the rest read as a number without one, and the value negated at the
// end.
CellNumber ReadLevel(std::string_view typed) {
    std::string_view text = TrimmedText(typed);
    bool below = false;
    if (text.substr(0, kMinusSign.size()) == kMinusSign || text.substr(0, 1) == "-") {
        below = true;
        // The typographic minus is longer in bytes than the hyphen, so what is cut depends on
        // which of the two was found.
        text.remove_prefix(text[0] == '-' ? 1 : kMinusSign.size());
    }
    CellNumber number = ReadCellNumber(text, false);
    if (below && !number.value) number.reason = kNotANumber;  // a sign twice, or a sign alone
    if (number.value && below) *number.value = -*number.value;
    return number;
}

// Gives either a value with an empty reason or a reason with no value, and callers rely on never
// getting both. With emptyIsZero a blank cell is a valid 0; otherwise it asks for a number.
CellNumber ReadCellNumber(std::string_view typed, bool emptyIsZero) {
    const std::string_view text = TrimmedText(typed);
    if (text.empty()) return emptyIsZero ? CellNumber{0.0, ""} : CellNumber{std::nullopt, "Введите число"};
    if (!IsPlainDecimal(text)) {
        // The text is known not to be empty here, so front() may be read. A well-formed number
        // behind a hyphen gets its own reason, "-5" being refused as negative and not as no
        // number.
        if (text.front() == '-' && IsPlainDecimal(text.substr(1))) return {std::nullopt, "Не может быть отрицательным"};
        return {std::nullopt, kNotANumber};
    }
    double value = 0.0;
    // from_chars does not depend on the locale, so the point is the decimal mark on every machine.
    // The end is compared as well, so that no tail of the text is dropped in silence.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return {std::nullopt, "Слишком большое число"};
    return {value, ""};
}

namespace {

// A head's own time, where any of its three cells is typed; the others are
// the collector's. Read as the collector's inputs are.
void ReadHeadTime(const SectionTexts& texts, const ReadCollector& read, SectionReasons& reasons, Section& section) {
    // The three arrays here and the values below share one order, tcon, lcan, vcan, and are walked
    // by one index.
    const std::string* typed[] = {&texts.tcon, &texts.lcan, &texts.vcan};
    // With all three blank headTime stays unset, which is how a row without a time of its own
    // differs from one whose time is typed as 0.
    if (std::all_of(std::begin(typed), std::end(typed), [](const std::string* text) { return TrimmedText(*text).empty(); })) return;
    std::string* why[] = {&reasons.tcon, &reasons.lcan, &reasons.vcan};
    const double collectors[] = {read.inputs.tcon, read.inputs.lcan, read.inputs.vcan};
    double values[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const bool empty = TrimmedText(*typed[i]).empty();
        // A blank cell takes the collector's value. With 5 typed for tcon alone, and the
        // collector's lcan 100 and vcan 1, the head's time is made of 5, 100 and 1. The
        // collector's inputs must therefore be read before any row.
        const CellNumber number = empty ? CellNumber{collectors[i], ""} : ReadCellNumber(*typed[i], false);
        *why[i] = number.reason;
        values[i] = number.value.value_or(0.0);
    }
    // Judged on the merged values, so it also catches a length typed in the row that meets a
    // collector's velocity of 0. It waits until both cells are read, or it would write over the
    // reason already given.
    if (reasons.lcan.empty() && reasons.vcan.empty() && values[1] > 0.0 && !(values[2] > 0.0)) {
        reasons.vcan = "При lcan больше 0 нужна скорость больше 0";
    }
    section.headTime = HeadTime{values[0], values[1], values[2]};
}

}  // namespace

namespace {

// What is read and yet out of bounds: vp beyond vmin–vmax where no pipe gives
// the velocity; a well's level far from a neighbouring well's.
void WarnOfOutOfBounds(ReadCollector& read, const std::vector<SectionGround>& ground) {
    // One entry for each row, empty at first, so that warnings can be indexed as rows and reasons
    // are. Warnings do not make a row incomplete; they only mark it.
    read.warnings.assign(read.rows.size(), {});
    const PipeRules& pipes = read.inputs.pipes;
    // A bound that was not read is held as 0, and comparing with it would warn of sound
    // velocities.
    const bool bounds = read.pipeReasons[2].empty() && read.pipeReasons[3].empty() && pipes.greatestVelocity > pipes.leastVelocity;
    std::vector<std::optional<SectionNodes>> nodes;
    std::map<std::string, double> levels;  // each well's level, as first typed
    for (const Section& row : read.rows) {
        // An entry is added even for a name that does not parse, which keeps nodes in step with
        // the rows for the last loop.
        nodes.push_back(ParseSectionName(row.name));
        if (!nodes.back()) continue;
        if (row.groundStart) levels.emplace(nodes.back()->from, *row.groundStart);
        if (row.groundEnd) levels.emplace(nodes.back()->to, *row.groundEnd);
    }
    // Each well's neighbours: the other ends of the sections at it.
    std::map<std::string, std::vector<const std::string*>> neighbours;
    // neighbours points into the strings held by nodes, so this has to be a second loop: adding to
    // nodes after it could move them and leave the pointers dangling.
    for (const std::optional<SectionNodes>& other : nodes) {
        if (!other) continue;
        neighbours[other->from].push_back(&other->to);
        neighbours[other->to].push_back(&other->from);
    }
    // Far from every neighbouring well whose level is known: of two levels far apart, the one the others agree with stands.
    const auto farFromNeighbours = [&](const std::string& well, double level) -> std::string {
        std::string far;
        for (const std::string* neighbourOf : neighbours[well]) {
            const std::string& neighbour = *neighbourOf;
            const auto known = levels.find(neighbour);
            if (known == levels.end()) continue;
            // One neighbour that agrees is enough to clear the level. Take wells 1–2–3–4 at 150,
            // 15, 152 and 151 m, with kFarGround between 2 and 130: well 3 is far from 2 but near
            // 4 and gets no warning, well 2 is far from both its neighbours and gets one, and so
            // does well 1, which has only well 2 to compare with.
            if (!(std::fabs(known->second - level) > kFarGround)) return "";
            if (far.empty()) {
                // Only the first far neighbour is named, but the loop goes on, because a later one
                // may still clear the level.
                far = "Отметка отличается от отметки соседнего колодца " + neighbour + " (" + ShownCellNumber(ExactDocumentNumber(known->second).plain) +
                      " м) больше чем на " + WholeNumberInGroups(kFarGround) + " м: не из другого ли она столбца?";
            }
        }
        return far;
    };
    for (std::size_t r = 0; r < read.rows.size(); ++r) {
        const Section& row = read.rows[r];
        SectionWarnings& warning = read.warnings[r];
        // vp counts only where no pipe gives the velocity: neither a typed slope nor one proposed
        // from the levels at both nodes.
        const bool velocityUsed = !row.pipeSlope && !SlopeFromLevels(row, ground[r].start, ground[r].end) && read.reasons[r].velocity.empty() &&
                                  row.velocity > 0.0;
        if (bounds && velocityUsed && (row.velocity < pipes.leastVelocity || row.velocity > pipes.greatestVelocity)) {
            warning.velocity = "vp вне пределов vmin–vmax (" + ShownCellNumber(ExactDocumentNumber(pipes.leastVelocity).plain) + "–" +
                               ShownCellNumber(ExactDocumentNumber(pipes.greatestVelocity).plain) + " м/с): не из другого ли она столбца?";
        }
        if (!nodes[r]) continue;
        // The row's own level is compared, not the one kept in levels, so where two rows give a
        // well different levels each is judged by itself.
        if (row.groundStart && read.reasons[r].groundStart.empty()) warning.groundStart = farFromNeighbours(nodes[r]->from, *row.groundStart);
        if (row.groundEnd && read.reasons[r].groundEnd.empty()) warning.groundEnd = farFromNeighbours(nodes[r]->to, *row.groundEnd);
    }
}

}  // namespace

// Reads everything in one pass over the inputs and two over the rows. It does not stop at a bad
// cell: each reason is recorded and reading goes on, so that the table can show all of them at
// once.
ReadCollector ReadCollectorTable(const CollectorTexts& texts, const std::vector<SectionTexts>& rows) {
    ReadCollector read;
    const std::string* inputTexts[] = {&texts.q20, &texts.P, &texts.tcon, &texts.lcan, &texts.vcan};
    double* inputs[] = {&read.inputs.q20, &read.inputs.P, &read.inputs.tcon, &read.inputs.lcan, &read.inputs.vcan};
    // The order of these five is also that of inputReasons: index 1 is P and 4 is vcan in the
    // checks further down.
    for (std::size_t i = 0; i < 5; ++i) {
        // No gutters is a length of 0, and then no velocity is needed.
        const CellNumber number = ReadCellNumber(*inputTexts[i], i >= 3);
        read.inputReasons[i] = number.reason;
        *inputs[i] = number.value.value_or(0.0);
    }
    read.inputs.unevenRain = texts.unevenRain;
    read.inputs.slopes = texts.slopes;
    read.sheetForm = texts.sheetForm;
    // The pipes' n, least diameter and velocities.
    const CellNumber roughness = ReadCellNumber(texts.pipes[0], false), least = ReadDiameter(texts.pipes[1]),
                     slowest = ReadCellNumber(texts.pipes[2], false), fastest = ReadCellNumber(texts.pipes[3], false);
    read.pipeReasons = {roughness.reason, least.reason, slowest.reason, fastest.reason};
    // Each check that follows applies only to numbers that were read, so it does not replace the
    // reason of a cell that was not.
    if (roughness.value && !(*roughness.value > 0.0)) read.pipeReasons[0] = "n — больше 0";
    if (slowest.value && fastest.value && !(*fastest.value > *slowest.value)) read.pipeReasons[3] = "Наибольшая скорость — больше наименьшей";
    // The values after value_or stand in for cells that were not read. Their reasons are already
    // in pipeReasons, so InputsRead is false whenever one of them is used.
    read.inputs.pipes = {roughness.value.value_or(kConcretePipeRoughness), static_cast<int>(least.value.value_or(250.0)),
                         slowest.value.value_or(0.0), fastest.value.value_or(0.0)};
    // The depths, where set: the greatest below the least is no rule.
    std::optional<double> drop;
    // The greatest drop goes through a local, because its field takes a plain number and keeps its
    // preset value when nothing is typed. The other three stay unset when blank.
    std::optional<double>* const depths[] = {&read.inputs.depths.least, &read.inputs.depths.greatest, &read.inputs.depths.freezing, &drop};
    for (std::size_t k = 0; k < std::size(depths); ++k) {
        if (TrimmedText(texts.depths[k]).empty()) continue;
        const CellNumber depth = ReadCellNumber(texts.depths[k], false);
        read.depthReasons[k] = depth.value && !(*depth.value > 0.0) ? (k == 3 ? "Перепад — больше 0" : "Глубина — больше 0") : depth.reason;
        *depths[k] = depth.value;
    }
    if (drop) read.inputs.depths.greatestDrop = *drop;
    // Compared only when both are set and the greatest has no reason yet, so a depth of 0 keeps
    // its own message.
    if (read.depthReasons[1].empty() && read.inputs.depths.least && read.inputs.depths.greatest &&
        !(*read.inputs.depths.greatest > *read.inputs.depths.least)) {
        read.depthReasons[1] = "Наибольшая глубина — больше наименьшей";
    }
    if (read.inputReasons[1].empty() && !(read.inputs.P > 0.0)) read.inputReasons[1] = "P — больше 0";
    // Has to follow the loop above, which reads lcan and vcan. Both may be blank and then count as
    // 0, which needs no velocity.
    if (read.inputReasons[4].empty() && read.inputs.lcan > 0.0 && !(read.inputs.vcan > 0.0)) {
        read.inputReasons[4] = "При lcan больше 0 нужна скорость больше 0";
    }
    read.reasons.resize(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // From here to the end of the loop texts means this row's cells and hides the collector's
        // parameter of the same name.
        const SectionTexts& texts = rows[r];
        SectionReasons& reasons = read.reasons[r];
        Section section;
        section.name = std::string(TrimmedText(texts.name));
        reasons.name = SectionNameReason(section.name);
        const CellNumber length = ReadCellNumber(texts.length, false), velocity = ReadCellNumber(texts.velocity, false);
        const bool noLength = TrimmedText(texts.length).empty(), noVelocity = TrimmedText(texts.velocity).empty();
        // A blank cell is not an error: it goes into missing further down, so a row just begun
        // asks for a value and shows no fault.
        reasons.length = noLength ? "" : length.reason;
        reasons.velocity = noVelocity ? "" : velocity.reason;
        if (velocity.value && !(*velocity.value > 0.0)) reasons.velocity = "Скорость — больше 0";
        // Its pipe, where it has a slope: its velocity is then the pipe's, and vp is not needed. Its own n
        // and d are read either way: a pipe may have its slope proposed from the levels (seen once every row is read).
        const bool piped = !TrimmedText(texts.pipeSlope).empty();
        if (piped) {
            const CellNumber slope = ReadPipeSlope(texts.pipeSlope);
            reasons.pipeSlope = slope.reason;
            // A slope that cannot be read still sets the field, to 0, so the row goes on being
            // treated as one with a pipe. Its reason makes it incomplete, which keeps the 0 from
            // being taken as a real slope.
            section.pipeSlope = slope.value.value_or(0.0);
            if (noVelocity) reasons.velocity.clear();
        }
        if (!TrimmedText(texts.roughness).empty()) {
            const CellNumber n = ReadCellNumber(texts.roughness, false);
            reasons.roughness = n.value && !(*n.value > 0.0) ? "n — больше 0" : n.reason;
            section.roughness = n.value.value_or(0.0);
        }
        if (!TrimmedText(texts.diameter).empty()) {
            const CellNumber d = ReadDiameter(texts.diameter);
            reasons.diameter = d.reason;
            // The cast loses nothing, since ReadDiameter lets through only whole numbers up to
            // 100000.
            section.fixedDiameter = static_cast<int>(d.value.value_or(0.0));
        }
        const bool needsVelocity = noVelocity && !piped;
        // This is a first answer: the pass over the ground levels takes vp off it where a slope
        // can be proposed.
        if (noLength || needsVelocity) reasons.missing = noLength && needsVelocity ? "Введите lp и vp" : noLength ? "Введите lp" : "Введите vp";
        section.length = length.value.value_or(0.0);
        section.velocity = velocity.value.value_or(0.0);
        section.slope = texts.slope;
        // All kinds are set before any is judged, because KindAreaRefusal is given the whole mix.
        // Judged in this loop, a kind would be seen without those after it. Kinds count from 1 and
        // the arrays from 0, hence k - 1.
        for (int k = 1; k <= kMixPartCount; ++k) {
            const AreaEntry area = ReadMixArea(texts.areas[static_cast<std::size_t>(k - 1)]);
            reasons.areas[static_cast<std::size_t>(k - 1)] = area.reason;
            section.area.SetArea(static_cast<MixPart>(k), area.area.value_or(0.0));
        }
        // Each area beside the section's others, as the kinds' dialog judges it.
        for (int k = 1; k <= kMixPartCount; ++k) {
            std::string& reason = reasons.areas[static_cast<std::size_t>(k - 1)];
            // Only an area that was read is judged, so the reason for a bad number is not lost.
            if (reason.empty()) reason = KindAreaRefusal(section.area, static_cast<MixPart>(k)).value_or("");
        }
        ReadHeadTime(texts, read, reasons, section);
        for (const auto& [typed, reason, level] : {std::tuple{&texts.groundStart, &reasons.groundStart, &section.groundStart},
                                                   std::tuple{&texts.groundEnd, &reasons.groundEnd, &section.groundEnd}}) {
            // A blank level leaves the field unset, which is not the same as a level of 0 m.
            if (TrimmedText(*typed).empty()) continue;
            const CellNumber number = ReadLevel(*typed);
            *reason = number.reason;
            *level = number.value;
        }
        // The table shows and takes numbers with a decimal comma: so do its reasons' examples.
        for (std::string* reason : {&reasons.length, &reasons.velocity, &reasons.tcon, &reasons.lcan, &reasons.vcan, &reasons.pipeSlope,
                                    &reasons.roughness, &reasons.diameter, &reasons.groundStart, &reasons.groundEnd}) {
            *reason = WithCommaExample(*reason);
        }
        for (std::string& reason : reasons.areas) reason = WithCommaExample(reason);
        read.rows.push_back(std::move(section));
    }
    // A row without a slope has a pipe where both its nodes' levels are
    // known: its slope is proposed, and vp is not needed; elsewhere n and d
    // have no pipe to be taken for.
    const std::vector<SectionGround> ground = GroundLevels(read.rows);
    // A second pass is needed because GroundLevels works from all the rows together, so ground is
    // not known until the last of them is read.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SectionReasons& reasons = read.reasons[r];
        Section& section = read.rows[r];
        const bool proposed = SlopeFromLevels(section, ground[r].start, ground[r].end);
        if (proposed && TrimmedText(rows[r].velocity).empty()) {
            // Replaces what the first pass asked for: "Введите lp и vp" becomes "Введите lp", and
            // "Введите vp" goes away.
            reasons.missing = TrimmedText(rows[r].length).empty() ? "Введите lp" : "";
        }
        // n and d are cleared once the reason is set, so the section does not carry a pipe's
        // values without a pipe.
        if (!section.pipeSlope && !proposed && (section.roughness || section.fixedDiameter)) {
            reasons.pipeSlope = "Введите уклон трубы i или отметки земли обоих узлов: без них n и d не берутся";
            section.roughness.reset();
            section.fixedDiameter.reset();
        }
        // It stays in the network, so that the sections below it do not calculate without it.
        section.incomplete = reasons.Any() || !reasons.missing.empty();
    }
    // Comes last because it reads the final reasons, and the velocity warning depends on whether a
    // slope is proposed.
    WarnOfOutOfBounds(read, ground);
    return read;
}

namespace {

// The next node number not yet taken: one past the largest, lettered on where that is a node already.
std::string NextFreeNode(const std::vector<SectionTexts>& rows) {
    std::set<std::string> taken;
    // Starting from 0 makes the first node of a table without names "1". Nodes that are not
    // numbers count as 0 here: with 1, 2 and 7а the next is 3.
    long long largest = 0;
    for (const SectionTexts& row : rows) {
        const std::optional<SectionNodes> other = ParseSectionName(row.name);
        if (!other) continue;
        for (const std::string* node : {&other->from, &other->to}) {
            taken.insert(*node);
            largest = std::max(largest, NodeNumber(*node).value_or(0));
        }
    }
    std::string next = std::to_string(largest + 1);
    while (taken.count(next)) next += "а";
    return next;
}

}  // namespace

// Carries the network on from the row below points at. After 1–2 alone it gives 2–3; where 2–3 is
// there already, it gives 4–2, a branch into well 2. The result is empty when the row does not
// exist or its name does not parse.
std::string NextSectionName(const std::vector<SectionTexts>& rows, std::size_t below) {
    if (below >= rows.size()) return "";
    const std::optional<SectionNodes> nodes = ParseSectionName(rows[below].name);
    if (!nodes) return "";
    // Only one section may leave a node: where one does, the new row is a
    // branch into it, from a new node.
    const bool leavesLower = std::any_of(rows.begin(), rows.end(), [&](const SectionTexts& row) {
        const std::optional<SectionNodes> other = ParseSectionName(row.name);
        return other && other->from == nodes->to;
    });
    const std::string next = NextFreeNode(rows);
    return leavesLower ? next + "–" + nodes->to : nodes->to + "–" + next;
}

SectionTexts RowInsertedAbove(const std::vector<SectionTexts>& rows, std::size_t at) {
    SectionTexts row;
    // The first place has no row above it to follow, so its name is left blank.
    if (at > 0) row.name = NextSectionName(rows, at - 1);
    return row;
}

// Cuts a section in two at a new well: with 1–2 and 2–3 in the table, splitting a 1–2 of 100 m
// gives 1–4 and 4–2 of 50 m each. It changes nothing in rows; the caller gets both halves, or
// nothing when the row or its name is no good.
std::optional<std::array<SectionTexts, 2>> SplitByNewWell(const std::vector<SectionTexts>& rows, std::size_t row) {
    if (row >= rows.size()) return std::nullopt;
    const std::optional<SectionNodes> nodes = ParseSectionName(rows[row].name);
    if (!nodes) return std::nullopt;
    const std::string well = NextFreeNode(rows);
    // The upper half starts as a full copy and keeps the areas and the head's own time. The lower
    // starts blank and gets only what is copied below, so the areas are not counted twice.
    SectionTexts upper = rows[row], lower;
    upper.name = nodes->from + "–" + well;
    lower.name = well + "–" + nodes->to;
    // Half of a typed length each; one that is no number goes to both as it is, still marked.
    const std::string_view length = TrimmedText(rows[row].length);
    // Halved as decimal text, so 25.5 gives exactly 12.75 with no binary rounding.
    const std::string half = IsPlainDecimal(length) ? MultiplyPlainDecimals(length, "0.5") : std::string(length);
    upper.length = lower.length = half;
    lower.velocity = upper.velocity;
    lower.slope = upper.slope;
    lower.pipeSlope = upper.pipeSlope;
    lower.roughness = upper.roughness;
    lower.diameter = upper.diameter;
    // The far level belongs to the old lower well, so it moves to the lower half. It must be
    // copied before upper is cleared; the new well's level is left open in both halves.
    lower.groundEnd = upper.groundEnd;
    upper.groundEnd.clear();
    return std::array<SectionTexts, 2>{upper, lower};
}

// Sums the areas by kind of a section and of all that flows into it, walking the incoming lists
// with a stack. The row must exist in both rows and result. No visited sections are remembered, so
// the walk ends only if the incoming lists form no loop.
SurfaceMix DrainedArea(const std::vector<Section>& rows, const CollectorResult& result, std::size_t row) {
    std::array<std::string, kMixPartCount> sums;
    // The sums are kept as decimal text, which makes 0.1 and 0.2 add up to 0.3 exactly; they
    // become doubles once, at the end. They start as "0" so that each is a number even where a
    // kind has no area.
    sums.fill("0");
    std::vector<std::size_t> waiting{row};
    while (!waiting.empty()) {
        const std::size_t r = waiting.back();
        waiting.pop_back();
        for (int k = 1; k <= kMixPartCount; ++k) {
            const double area = rows[r].area.AreaOf(static_cast<MixPart>(k));
            if (area != 0.0) sums[static_cast<std::size_t>(k - 1)] = AddPlainDecimals(sums[static_cast<std::size_t>(k - 1)], ExactDocumentNumber(area).plain);
        }
        waiting.insert(waiting.end(), result.sections[r].incoming.begin(), result.sections[r].incoming.end());
    }
    SurfaceMix mix;
    for (int k = 1; k <= kMixPartCount; ++k) mix.SetArea(static_cast<MixPart>(k), ParseInputNumber(sums[static_cast<std::size_t>(k - 1)]));
    return mix;
}

// Gives one reason, the first that applies: the collector's inputs, then two sections leaving a
// node, then the row's bad cells, then its blank ones, and last what the calculation found. The
// row may lie beyond the result, and then the answer is empty.
std::string RowFaultReason(const ReadCollector& read, const CollectorResult& result, std::size_t row) {
    if (!read.InputsRead()) return "Исходные данные коллектора не прочитаны";
    // A second section leaving a node is told so first: typing its vp would not make it calculate.
    const bool secondLeaving = row < result.sections.size() && result.sections[row].network == NetworkFault::TwoLeaving;
    if (secondLeaving) return SectionFaultReason(result, read.rows, row);
    if (row < read.reasons.size() && read.reasons[row].Any()) return "В строке есть ячейки с ошибкой";
    if (row < read.reasons.size() && !read.reasons[row].missing.empty()) return read.reasons[row].missing;
    return row < result.sections.size() ? SectionFaultReason(result, read.rows, row) : "";
}

std::string MainWindowInputsChange(const std::string& q20Before, const std::string& q20, const std::string& PBefore,
                                   const std::string& P) {
    std::string changed;
    const auto note = [&changed](const char* name, const std::string& before, const std::string& now) {
        // Texts are compared, not values, so 80 changed to 80.0 is reported, while added spaces
        // are not.
        if (TrimmedText(before) == TrimmedText(now)) return;
        changed += std::string(changed.empty() ? "" : "; ") + name + " — было " + std::string(TrimmedText(before)) + ", стало " +
                   std::string(TrimmedText(now));
    };
    note("q20", q20Before, q20);
    note("P", PBefore, P);
    return changed.empty() ? "" : "В главном окне взяты исходные данные коллектора: " + changed + ".";
}

// Only the mark is changed, with no check that the text is a number, so half-typed text can pass
// through as well. KeptCellNumber is the way back.
std::string ShownCellNumber(std::string_view kept) {
    std::string shown(kept);
    std::replace(shown.begin(), shown.end(), '.', ',');
    return shown;
}

std::string KeptCellNumber(std::string_view shown) {
    std::string kept(shown);
    std::replace(kept.begin(), kept.end(), ',', '.');
    return kept;
}

std::string SectionNameReason(std::string_view name) {
    if (ParseSectionName(name)) return "";
    // A name that splits into two nodes and yet does not parse is taken to have the same node at
    // both ends, as in 3–3. Anything else gets the general hint.
    if (const std::optional<SectionNodes> nodes = SplitSectionName(name)) {
        return "Узел «" + nodes->from + "» назван дважды: участок идет между двумя разными узлами";
    }
    return "Два узла через тире, например 1–2";
}

// Rewrites a name that parses with the one dash the table uses; text that does not parse is
// returned as typed, so nothing the user wrote is lost.
std::string ShownSectionName(std::string_view typed) {
    const std::optional<SectionNodes> nodes = ParseSectionName(typed);
    return nodes ? nodes->from + "–" + nodes->to : std::string(typed);
}

// Counts rows up to the last one with something typed. A name alone does not count, since an
// inserted row can get one by itself. Blank rows are dropped only from the end: with rows 1 and 3
// filled out of five, the answer is 3.
std::size_t RowsBegun(const std::vector<SectionTexts>& rows) {
    const auto blank = [](const SectionTexts& row) {
        return TrimmedText(row.length).empty() && TrimmedText(row.velocity).empty() && TrimmedText(row.tcon).empty() &&
               TrimmedText(row.lcan).empty() && TrimmedText(row.vcan).empty() && TrimmedText(row.groundStart).empty() &&
               TrimmedText(row.groundEnd).empty() &&
               std::all_of(row.areas.begin(), row.areas.end(), [](const std::string& area) { return TrimmedText(area).empty(); });
    };
    std::size_t begun = rows.size();
    while (begun > 0 && blank(rows[begun - 1])) --begun;
    return begun;
}

// Goes through the rows from the top and stops at the first reason, with bad cells ahead of blank
// ones within a row. An empty result means that no row has a reason.
std::string FirstUnwholeCell(const ReadCollector& read, const std::vector<SectionTexts>& rows) {
    for (std::size_t r = 0; r < read.reasons.size() && r < rows.size(); ++r) {
        const SectionReasons& reasons = read.reasons[r];
        const std::string section = "участок «" + rows[r].name + "»";
        if (!reasons.name.empty()) return section + ", имя: " + reasons.name;
        if (!reasons.length.empty()) return section + ", lp: " + reasons.length;
        if (!reasons.velocity.empty()) return section + ", vp: " + reasons.velocity;
        if (!reasons.pipeSlope.empty()) return section + ", i: " + reasons.pipeSlope;
        if (!reasons.roughness.empty()) return section + ", n: " + reasons.roughness;
        if (!reasons.diameter.empty()) return section + ", d: " + reasons.diameter;
        if (!reasons.groundStart.empty()) return section + ", отметка земли в начале: " + reasons.groundStart;
        if (!reasons.groundEnd.empty()) return section + ", отметка земли в конце: " + reasons.groundEnd;
        for (int k = 1; k <= kMixPartCount; ++k) {
            const std::string& area = reasons.areas[static_cast<std::size_t>(k - 1)];
            if (!area.empty()) return section + ", " + PartColumnHead(static_cast<MixPart>(k)) + ": " + area;
        }
        for (const auto& [head, reason] : {std::pair{"tcon", &reasons.tcon}, std::pair{"lcan", &reasons.lcan}, std::pair{"vcan", &reasons.vcan}}) {
            if (!reason->empty()) return section + ", " + head + ": " + *reason;
        }
        if (!reasons.missing.empty()) return section + ": " + reasons.missing;
    }
    return "";
}

// The early returns run from the most basic lack to the most specific, so the user is told of one
// thing to do next. The counts appear only when the inputs are read and tcan can be calculated.
std::string CollectorVerdict(const ReadCollector& read, const CollectorResult& result, std::size_t rowsBegun, std::size_t tableRows) {
    if (tableRows == 0) return "Добавьте участок: Insert";
    if (rowsBegun == 0) return "Введите участок: lp, vp, уклон местности и площади";
    if (!read.InputsRead()) return "Исправьте исходные данные коллектора вверху";
    if (result.tcanFault) return "tcan не вычисляется: проверьте lcan и vcan";
    const auto calculated = static_cast<std::size_t>(
        std::count_if(result.sections.begin(), result.sections.end(), [](const SectionResult& s) { return s.Calculated(); }));
    std::size_t marked = 0;
    // Only the rows begun are looked at, so blank rows at the end do not add to the marked ones.
    for (std::size_t r = 0; r < rowsBegun; ++r) marked += RowMarked(read, result, r) ? 1 : 0;
    std::string verdict = "Рассчитано участков: " + std::to_string(calculated) + " из " + std::to_string(rowsBegun) +
                          (marked > 0 ? "; отмечено: " + std::to_string(marked) : "");
    // A network of more than one outlet is said, each named: a section typed apart from the rest shows so.
    // Sections that end at one well are one outlet.
    if (const auto wells = OutletWells(read.rows, OutletsOf(read.rows, result)); wells.size() > 1) {
        verdict += "; " + Counted(wells.size(), {"выпуск", "выпуска", "выпусков"}) + ":";
        for (std::size_t k = 0; k < wells.size(); ++k) {
            verdict += k ? ", " : " ";
            // Commas part the wells and "и" joins the sections that end at the same one, so 4–5
            // and 6–5 are listed as one outlet.
            for (std::size_t j = 0; j < wells[k].size(); ++j) verdict += (j ? " и " : "") + std::string(TrimmedText(read.rows[wells[k][j]].name));
        }
    }
    return verdict;
}

// Finds the other section that gives this well a different level, so that the message can name it
// and its value. Where the row, its name or its level is lacking, or no differing level is found,
// the general text is returned.
std::string GroundTypedTwiceReason(const ReadCollector& read, std::size_t row, bool atStart) {
    if (row >= read.rows.size()) return kGroundTypedTwice;
    const std::optional<SectionNodes> nodes = ParseSectionName(read.rows[row].name);
    const std::optional<double>& level = atStart ? read.rows[row].groundStart : read.rows[row].groundEnd;
    if (!nodes || !level) return kGroundTypedTwice;
    const std::string& well = atStart ? nodes->from : nodes->to;
    for (std::size_t r = 0; r < read.rows.size(); ++r) {
        const std::optional<SectionNodes> other = ParseSectionName(read.rows[r].name);
        if (!other) continue;
        for (const auto& [node, typed] : {std::pair{&other->from, &read.rows[r].groundStart}, std::pair{&other->to, &read.rows[r].groundEnd}}) {
            // Skips cells of other wells, blank ones and those that agree; what is left is the
            // first level that contradicts this one.
            if (*node != well || !*typed || **typed == *level || (r == row && typed == &level)) continue;
            // A level as levels are written, to 0,01 m at least.
            const DocumentNumber exact = ExactDocumentNumber(**typed);
            // A level of 150.5 is written as 150,50, while 150.123 keeps all its digits, since
            // rounding could make two differing levels look alike.
            const std::string shown = WrittenDecimals(exact.plain) >= 2 ? exact.text : TableDocumentNumber(**typed, 2).text;
            return "Отметка земли колодца " + well + " введена и у участка " + std::string(TrimmedText(read.rows[r].name)) + " (" + shown +
                   " м), и они различаются: ни одна не берется";
        }
    }
    return kGroundTypedTwice;
}

bool RowMarked(const ReadCollector& read, const CollectorResult& result, std::size_t row) {
    if (row < read.reasons.size() && read.reasons[row].Any()) return true;
    if (row < read.warnings.size() && read.warnings[row].Any()) return true;
    if (row >= result.sections.size()) return false;
    const SectionResult& s = result.sections[row];
    // A section that only suffers from a fault above it, or is not filled in yet, is not marked
    // for that. Otherwise one bad row would mark every section below it and hide where the fault
    // lies.
    const bool ofTheName = s.network != NetworkFault::None && s.network != NetworkFault::UpstreamFault && s.network != NetworkFault::Incomplete;
    if (ofTheName || s.headTimeNotTaken || s.levels.groundStartTwice || s.levels.groundEndTwice) return true;
    // The pipe's and levels' own marks count only for a calculated section.
    return s.Calculated() && ((s.pipe && s.pipe->Marked()) || s.levels.Marked());
}

// FirstUnwholeCell uses these heads too, so its messages name a column just as they do. The empty
// string at the end is for a value that matches none of the cases.
std::string PartColumnHead(MixPart part) {
    switch (part) {
    case MixPart::Lawn: return "Газоны";
    case MixPart::GroundSurface: return "Грунт";
    case MixPart::GravelPath: return "Гравий";
    case MixPart::UntreatedCrushedStone: return "Щебень";
    case MixPart::Cobblestone: return "Булыжник";
    case MixPart::BlockStoneOrBlackCrushedStone: return "Брусчатка";
    case MixPart::Roofs: return "Кровля";
    case MixPart::Asphalt: return "Асфальт";
    }
    return "";
}

}  // namespace stormflow
