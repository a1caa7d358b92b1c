#include "text/collector/sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/calc/by_hand.h"
#include "tests/calc/mix_fixture.h"
#include "tests/text/sheet_review.h"
#include "text/calculation_sheet.h"
#include "text/number_text.h"
#include "text/written_lines.h"

namespace stormflow {
namespace {

using namespace sheet_review;

// Letters, not bytes.
std::size_t Letters(const std::string& text, std::size_t bytes) {
    std::size_t letters = 0;
    for (std::size_t i = 0; i < bytes && i < text.size(); ++i) letters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return letters;
}

// The cells of a table's row by the columns of its head: each column's cell
// ends where its head ends (the numbers stand right under their heads), and
// an empty cell is empty.
std::vector<std::string> CellsUnder(const std::string& head, const std::string& row) {
    std::vector<std::size_t> ends;  // in letters
    for (std::size_t at = 0; at < head.size();) {
        const std::size_t start = head.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        std::size_t end = head.find("   ", start);
        if (end == std::string::npos) end = head.size();
        ends.push_back(Letters(head, end));
        at = end;
    }
    // The row as letters.
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < row.size();) {
        std::size_t n = 1;
        while (i + n < row.size() && (static_cast<unsigned char>(row[i + n]) & 0xC0) == 0x80) ++n;
        letters.push_back(row.substr(i, n));
        i += n;
    }
    std::vector<std::string> cells;
    for (std::size_t c = 1; c < ends.size(); ++c) {
        std::string cell;
        for (std::size_t i = ends[c]; i > ends[c - 1] && i <= letters.size() && letters[i - 1] != " "; --i) cell = letters[i - 1] + cell;
        cells.push_back(cell);
    }
    return cells;
}

// A reviewer's check of a collector's plain sheet, cell by cell, from the
// written numbers alone: what is wrong with it, empty if nothing.
class CollectorReview {
public:
    explicit CollectorReview(const std::string& text) : lines_(Lines(text)) {}

    // The next smaller pipes the notes named, each checked from the page.
    int SmallerPipesChecked() const { return smallerChecked_; }

    std::vector<std::string> Faults() {
        ReadCommon();
        ReadKinds();
        ReadBalance();
        ReadSections();
        for (const auto& [name, row] : sections_) {
            CheckRow(name, row);
            CheckPipe(name, row);
            CheckLevels(name, row);
        }
        return faults_;
    }

    struct Row {
        std::string l, v, tp, trStart, trFrom, tr, ownF, upstreamF, F, products, zmid, qr, K, unevenQr, largestQr, slope, ownQcal, qcal, note;
        // Its pipe, where the sheet has a table of pipes: i, n, d, v, Q, the fall, the marks.
        std::string i, n, d, pipeV, Q, fall, pipeNote;
        // Its levels, where the sheet has a table of levels: the ground at both
        // ends, the ground's slope, the least slope for vmin, i and the fall
        // again, the inverts and the depths at both ends, the note.
        std::string groundStart, groundEnd, groundSlope, leastSlope, levelI, levelFall, invertStart, invertEnd, depthStart, depthEnd, levelNote;
        bool levelled = false;
        bool calculated = true;
    };
    const std::map<std::string, Row>& Sections() const { return sections_; }

private:
    void Fault(const std::string& why) { faults_.push_back(why); }

    // The value at the end of the first line that starts so: "A = … = 671,153".
    std::string ValueAfter(const std::string& start) const {
        for (const std::string& line : lines_) {
            if (line.rfind(start, 0) != 0) continue;
            std::string value = line.substr(line.rfind(" = ") + 3);
            return value.substr(0, value.find(' '));
        }
        return "";
    }

    void ReadCommon() {
        A_ = ValueAfter("A = ");
        kOff_ = std::find(lines_.begin(), lines_.end(), std::string(kUnevenRainOffLine)) != lines_.end();
        n_ = ValueAfter("n — показатель");
        beta_ = ValueAfter("β — ");
        const std::string tcan = ValueAfter("tcan ");
        // Worked as written: A to 0,01, times to 0,01 min, each from the written ones.
        if (DecimalsOf(A_) != 2) Fault("A " + A_ + " not to 0,01");
        if (tcan != "0" && DecimalsOf(tcan) != 2) Fault("tcan " + tcan + " not to 0,01 min");
        start_ = Rounded(Add(DecimalOf(ValueAfter("tcon — ")), DecimalOf(tcan)), 2);
        if (A_.empty() || n_.empty() || beta_.empty()) Fault("no A, n or β");
        // A head's own time: "Участок 3–2: tcon = 10 мин, lcan = 200 м, vcan = 0,7 м/с; tcan = … = 6 мин".
        for (const std::string& line : lines_) {
            if (line.rfind("Участок ", 0) != 0 || line.find(": tcon = ") == std::string::npos) continue;
            const std::string name = line.substr(std::string("Участок ").size(), line.find(':') - std::string("Участок ").size());
            const auto after = [&](const std::string& words) {
                const std::size_t at = line.find(words) + words.size();
                return line.substr(at, line.find(' ', at) - at);
            };
            const std::string tcon = after("tcon = "), lcan = after("lcan = "), vcan = after("vcan = ");
            const std::string written = line.substr(line.rfind(" = ") + 3, line.rfind(" мин") - line.rfind(" = ") - 3);
            if (lcan == "0" ? written != "0" : !RoundsToWritten(0.021L * ValueOf(lcan) / ValueOf(vcan), written)) Fault(name + ": own tcan " + written);
            if (line.find("0,021 · " + lcan + " / " + vcan + " = ") == std::string::npos && lcan != "0") Fault(name + ": own tcan of other numbers");
            if (lcan != "0" && DecimalsOf(written) != 2) Fault(name + ": own tcan " + written + " not to 0,01 min");
            headStart_[name] = Rounded(Add(DecimalOf(tcon), DecimalOf(written)), 2);
        }
    }

    // The head of a table: its first two fields so, the second's start only.
    std::size_t HeadLine(const std::string& first, const std::string& second = "") const {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::vector<std::string> fields = TableFields(lines_[i]);
            if (!fields.empty() && fields[0] == first && (second.empty() || (fields.size() > 1 && fields[1].rfind(second, 0) == 0))) return i;
        }
        return lines_.size();
    }

    void ReadKinds() {
        for (std::size_t i = HeadLine("Вид поверхности") + 1; i < lines_.size() && !lines_[i].empty(); ++i) {
            const std::vector<std::string> fields = TableFields(lines_[i]);
            if (fields.size() == 3) z_[fields[1]] = fields[2];
        }
    }

    void ReadBalance() {
        // The line after its title: «Участок   Газоны (F1), га   …   Всего, га».
        const auto title = std::find_if(lines_.begin(), lines_.end(), [](const std::string& line) {
            return line.rfind("Таблица ", 0) == 0 && line.ends_with(std::string(" — ") + kBalanceSection);
        });
        const std::size_t head = title == lines_.end() ? lines_.size() : static_cast<std::size_t>(title - lines_.begin()) + 1;
        if (head >= lines_.size()) return Fault("no balance");
        std::vector<std::string> kinds;
        for (const std::string& field : TableFields(lines_[head])) {
            const std::size_t at = field.find("(F");
            if (at != std::string::npos) kinds.push_back(field.substr(at + 2, field.find(')', at) - at - 2));
        }
        std::vector<Decimal> sums(kinds.size());
        Decimal total;
        for (std::size_t i = head + 1; i < lines_.size() && !lines_[i].empty(); ++i) {
            const std::string name = TableFields(lines_[i]).front();
            const std::vector<std::string> cells = CellsUnder(lines_[head], lines_[i]);
            if (cells.size() != kinds.size() + 1) return Fault("balance row " + lines_[i]);
            if (name == "Итого") {
                for (std::size_t k = 0; k < kinds.size(); ++k) {
                    if (Exact(sums[k]) != cells[k]) Fault("balance sum of F" + kinds[k]);
                }
                if (Exact(total) != cells.back()) Fault("balance total");
                continue;
            }
            Decimal own, products;
            for (std::size_t k = 0; k < kinds.size(); ++k) {
                if (cells[k] == "—") continue;
                own = Add(own, DecimalOf(cells[k]));
                products = Add(products, Multiply(DecimalOf(z_[kinds[k]]), DecimalOf(cells[k])));
                sums[k] = Add(sums[k], DecimalOf(cells[k]));
            }
            if (Exact(own) != cells.back()) Fault("own total of " + name + ": " + Exact(own) + " written " + cells.back());
            total = Add(total, own);
            ownArea_[name] = own;
            ownProducts_[name] = products;
        }
    }

    // The three tables of the same rows: times, areas, flows.
    void ReadSections() {
        const std::size_t times = HeadLine("Участок", "lp, м"), areas = HeadLine("Участок", "F участка, га"),
                          flows = HeadLine("Участок", "qr, л/с");
        if (times == lines_.size() || areas == lines_.size() || flows == lines_.size()) return Fault("no tables of sections");
        std::vector<std::string> order;
        for (std::size_t i = times + 1; i < lines_.size() && !lines_[i].empty(); ++i) {
            const std::vector<std::string> f = TableFields(lines_[i]);
            if (f.size() != 7) return Fault("a row of times: " + lines_[i]);
            Row& row = sections_[f[0]];
            row = Row{f[1], f[2], f[3], f[4], f[5], f[6]};
            row.calculated = row.tp != "—";
            order.push_back(f[0]);
        }
        std::size_t at = 0;
        for (std::size_t i = areas + 1; i < lines_.size() && !lines_[i].empty(); ++i, ++at) {
            const std::vector<std::string> f = TableFields(lines_[i]);
            if (f.size() != 6 || at >= order.size() || f[0] != order[at]) return Fault("a row of areas: " + lines_[i]);
            Row& row = sections_[f[0]];
            std::tie(row.ownF, row.upstreamF, row.F, row.products, row.zmid) = std::tie(f[1], f[2], f[3], f[4], f[5]);
        }
        if (at != order.size()) return Fault("the tables of times and areas differ");
        at = 0;
        // K and K·qr where a row has K < 1.
        withK_ = lines_[flows].find("   K   K·qr, л/с   ") != std::string::npos;
        const std::size_t width = withK_ ? 8 : 6;
        for (std::size_t i = flows + 1; i < lines_.size() && !lines_[i].empty(); ++i, ++at) {
            std::vector<std::string> f = TableFields(lines_[i]);
            if (f.size() < width || at >= order.size() || f[0] != order[at]) return Fault("a row of flows: " + lines_[i]);
            if (!withK_) f.insert(f.begin() + 2, {"", f[1]});
            Row& row = sections_[f[0]];
            std::tie(row.qr, row.K, row.unevenQr, row.largestQr, row.slope, row.ownQcal, row.qcal) = std::tie(f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
            row.note = f.size() > 8 ? f[8] : "";
        }
        if (at != order.size()) return Fault("the tables of times and flows differ");
        // The pipes' table, where a row has a pipe.
        const std::size_t pipes = HeadLine("Участок", "i");
        if (pipes == lines_.size()) return;
        at = 0;
        for (std::size_t i = pipes + 1; i < lines_.size() && !lines_[i].empty(); ++i, ++at) {
            const std::vector<std::string> f = TableFields(lines_[i]);
            if (f.size() < 7 || at >= order.size() || f[0] != order[at]) return Fault("a row of pipes: " + lines_[i]);
            Row& row = sections_[f[0]];
            std::tie(row.i, row.n, row.d, row.pipeV, row.Q, row.fall) = std::tie(f[1], f[2], f[3], f[4], f[5], f[6]);
            row.pipeNote = f.size() > 7 ? f[7] : "";
        }
        if (at != order.size()) return Fault("the tables of times and pipes differ");
        pipeRules_ = {ValueOf(ValueAfter("n — коэффициент шероховатости")), ValueOf(ValueAfter("dmin — ")), ValueOf(ValueAfter("vmin — ")),
                      ValueOf(ValueAfter("vmax — "))};
        // The levels' table, where a row has a ground level.
        const std::size_t levels = HeadLine("Участок", "Земля нач.");
        if (levels == lines_.size()) return;
        const std::string least = ValueAfter("Hmin — "), greatest = ValueAfter("Hmax — ");
        if (!least.empty()) leastDepth_ = Signed(least);
        if (!greatest.empty()) greatestDepth_ = Signed(greatest);
        at = 0;
        for (std::size_t i = levels + 1; i < lines_.size() && !lines_[i].empty(); ++i, ++at) {
            const std::vector<std::string> f = TableFields(lines_[i]);
            if (f.size() < 11 || at >= order.size() || f[0] != order[at]) return Fault("a row of levels: " + lines_[i]);
            Row& row = sections_[f[0]];
            std::tie(row.groundStart, row.groundEnd, row.groundSlope, row.leastSlope, row.levelI, row.levelFall, row.invertStart, row.invertEnd,
                     row.depthStart, row.depthEnd) = std::tie(f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]);
            row.levelNote = f.size() > 11 ? f[11] : "";
            row.levelled = true;
        }
        if (at != order.size()) return Fault("the tables of times and levels differ");
    }

    // A written level or slope, below 0 with a typeset minus.
    static double Signed(const std::string& written) {
        const std::string minus = "\u2212";
        if (written.rfind("-", 0) == 0) return NAN;  // a hyphen is no minus
        return static_cast<double>(written.rfind(minus, 0) == 0 ? -ValueOf(written.substr(minus.size())) : ValueOf(written));
    }

    // The velocity of a pipe full, by hand, as CheckPipe works it.
    static long double FullVelocity(long double d, long double i, long double n) {
        const long double R = d / 4;
        const long double y = 2.5L * std::sqrt(n) - 0.13L - 0.75L * std::sqrt(R) * (std::sqrt(n) - 0.10L);
        return std::pow(R, y) / n * std::sqrt(R * i);
    }

    // The levels by hand: each node's ground one level, the slope where it is
    // proposed the larger of the ground's and the least for vmin (each
    // rounded up), each invert from the one above it, i and lp (rounded
    // down), joined by crowns where sections meet, the depths and their marks.
    void CheckLevels(const std::string& name, const Row& row) {
        if (!row.levelled) return;
        using by_hand::Towards;
        using by_hand::Written;
        const std::string to = name.substr(name.find("–") + std::string("–").size());
        const bool twice = row.levelNote.find("задана дважды, и отметки различаются") != std::string::npos;
        // The ground at its lower node is that at the start of the section leaving it.
        for (const auto& [other, below] : sections_) {
            if (other.substr(0, other.find("–")) == to && below.groundStart != row.groundEnd && !twice &&
                below.levelNote.find("задана дважды, и отметки различаются") == std::string::npos) {
                Fault(name + ": ground at its end " + row.groundEnd + ", at " + other + "'s start " + below.groundStart);
            }
        }
        for (const std::string* level : {&row.groundStart, &row.groundEnd, &row.invertStart, &row.invertEnd, &row.depthStart, &row.depthEnd}) {
            if (*level != "—" && DecimalsOf(*level) < 2) Fault(name + ": a level " + *level + " not to 0,01 m");
        }
        for (const std::string* slope : {&row.groundSlope, &row.leastSlope}) {
            if (*slope != "—" && DecimalsOf(*slope) != 4) Fault(name + ": a slope " + *slope + " not to 0,0001");
        }
        const long double l = ValueOf(row.l);
        const bool bothGround = row.groundStart != "—" && row.groundEnd != "—";
        if (!row.calculated || row.i == "—") return;
        if (bothGround && row.groundSlope != "—" &&
            Signed(row.groundSlope) != Written((Signed(row.groundStart) - Signed(row.groundEnd)) / l, 4, Towards::Up)) {
            Fault(name + ": the ground's slope " + row.groundSlope);
        }
        if (row.levelI != row.i || row.levelFall != row.fall) Fault(name + ": i or the fall differ between the tables");
        // The wells a section needs between its ends: ⌈lp / s⌉ − 1, s by d in the code's table; a fixed d
        // between its bands (650 mm) takes the smaller distance, the one of more wells.
        {
            const long double dmm = ValueOf(row.d), spacing = dmm < 500 ? 50 : dmm < 700 ? 75 : dmm < 1000 ? 100 : dmm < 1500 ? 150 : 200;
            const long double wells = std::ceil(l / spacing) - 1;
            const bool named = row.levelNote.find("промежуточн") != std::string::npos;
            if (named != (wells > 0)) Fault(name + ": the wells between its ends, " + row.levelNote);
            if (wells > 0 && row.levelNote.find(" м: нужно " + std::to_string(static_cast<int>(wells)) + " промежуточн") == std::string::npos) {
                Fault(name + ": " + std::to_string(static_cast<int>(wells)) + " wells between its ends, not " + row.levelNote);
            }
        }
        // The ground's class by its fall (rising in the lowest), where the typed one differs.
        if (bothGround) {
            const long double groundFall = (Signed(row.groundStart) - Signed(row.groundEnd)) / l;
            const std::string byLevels = groundFall < 0.01L ? "< 0,01" : groundFall <= 0.03L ? "0,01–0,03" : "> 0,03";
            const bool named = row.levelNote.find("класс уклона по отметкам — " + byLevels) != std::string::npos;
            if (named != (byLevels != row.slope)) Fault(name + ": the ground's class " + byLevels + " against " + row.slope + ": " + row.levelNote);
        }
        if (row.leastSlope != "—") {
            // Proposed: vmin at the least slope, not at one step less; i the larger.
            const long double d = ValueOf(row.d) / 1000, n = ValueOf(row.n), least = ValueOf(row.leastSlope);
            if (FullVelocity(d, least, n) < pipeRules_[2] - 1e-12L || FullVelocity(d, least - 0.0001L, n) >= pipeRules_[2]) {
                Fault(name + ": i при vmin " + row.leastSlope + " for d " + row.d);
            }
            if (Signed(row.i) != std::max(Signed(row.leastSlope), Signed(row.groundSlope))) Fault(name + ": i " + row.i + " not the larger of its two");
        }
        if (row.invertStart == "—") return;
        // Its start: the lowest of the crowns flowing in less its d, its ground less Hmin, and the ground at
        // its end less Hmin raised by its fall; below the crowns, a drop in its upper well, named with its height.
        const long double d = ValueOf(row.d) / 1000;
        std::optional<long double> crowns;
        std::string joined;
        for (const std::string& up : Incoming(name)) {
            const Row& in = sections_.at(up);
            if (in.invertEnd == "—") return Fault(name + ": its start laid below " + up + ", which has no invert");
            const long double crown = Signed(in.invertEnd) + ValueOf(in.d) / 1000 - d;
            if (!crowns || crown < *crowns) {
                crowns = crown;
                joined = up;
            }
        }
        std::optional<long double> start = crowns;
        std::string by = crowns ? "crowns" : "";
        // Lower as written, to 0,01 m down.
        const auto lower = [](long double a, long double b) { return Written(a, 2, Towards::Down) < Written(b, 2, Towards::Down); };
        if (row.groundStart != "—" && (!start || lower(Signed(row.groundStart) - leastDepth_, *start))) {
            start = Signed(row.groundStart) - leastDepth_;
            by = "ground";
        }
        if (row.groundEnd != "—" && start && lower(Signed(row.groundEnd) - leastDepth_ + ValueOf(row.fall), *start)) {
            start = Signed(row.groundEnd) - leastDepth_ + ValueOf(row.fall);
            by = "end";
        }
        if (!start || Signed(row.invertStart) != Written(*start, 2, Towards::Down)) Fault(name + ": invert at its start " + row.invertStart);
        const bool dropped = crowns && Signed(row.invertStart) < Written(*crowns, 2, Towards::Down);
        if (dropped) {
            const std::string drop = TableDocumentNumber(static_cast<double>(Written(Written(*crowns, 2, Towards::Down) - Signed(row.invertStart), 2)), 2).text;
            if (row.levelNote.find("перепад " + drop + " м") == std::string::npos) Fault(name + ": its drop of " + drop + " not named: " + row.levelNote);
        } else if (row.levelNote.find("перепад") != std::string::npos) {
            Fault(name + ": a drop named where there is none: " + row.levelNote);
        }
        if (!dropped && !joined.empty() && row.levelNote.find("по шелыгам с трубой участка " + joined) == std::string::npos) {
            Fault(name + ": joined to " + joined + " without saying so: " + row.levelNote);
        }
        if ((by == "end") != (row.levelNote.find("в конце — Hmin") != std::string::npos)) Fault(name + ": laid by its end, or not: " + row.levelNote);
        if (Signed(row.invertEnd) != Written(Signed(row.invertStart) - ValueOf(row.fall), 2, Towards::Down)) {
            Fault(name + ": invert at its end " + row.invertEnd + " from " + row.invertStart + " − " + row.fall);
        }
        // Each end's depth, and its marks named by that end.
        for (const auto& [ground, invert, depth, end] : {std::tuple{&row.groundStart, &row.invertStart, &row.depthStart, "нач."},
                                                         std::tuple{&row.groundEnd, &row.invertEnd, &row.depthEnd, "кон."}}) {
            const bool shallowMarked = row.levelNote.find(std::string("H ") + end + " меньше Hmin") != std::string::npos;
            const bool deepMarked = row.levelNote.find(std::string("H ") + end + " больше Hmax") != std::string::npos;
            if (*ground == "—") {
                if (*depth != "—" || shallowMarked || deepMarked) Fault(name + ": a depth or its mark without its ground");
                continue;
            }
            if (Signed(*depth) != Written(Signed(*ground) - Signed(*invert), 2)) Fault(name + ": depth " + *depth);
            if ((Signed(*depth) < leastDepth_) != shallowMarked) Fault(name + ": the shallow mark at " + end + " " + row.levelNote);
            if ((greatestDepth_ && Signed(*depth) > *greatestDepth_) != deepMarked) Fault(name + ": the deep mark at " + end + " " + row.levelNote);
        }
        // The crown above the ground, and less than 0,7 m of cover over it, at either end.
        bool out = false, cover = false;
        for (const std::string* depth : {&row.depthStart, &row.depthEnd}) {
            if (*depth == "—") continue;
            out = out || Signed(*depth) < Written(d, 2);
            cover = cover || Written(Signed(*depth) - d, 2) < 0.7;
        }
        if (out != (row.levelNote.find("труба выше земли") != std::string::npos)) Fault(name + ": the crown above the ground, " + row.levelNote);
        if (cover != (row.levelNote.find("покрытие над шелыгой меньше 0,7 м") != std::string::npos)) Fault(name + ": the cover, " + row.levelNote);
    }

    // A pipe by hand, full: Chézy's v = C · √(R · i) with Pavlovsky's
    // C = R^y / n, y = 2,5·√n − 0,13 − 0,75·√R·(√n − 0,10), R = d / 4, and Q = π·d²/4 · v.
    void CheckPipe(const std::string& name, const Row& row) {
        if (row.i.empty()) return;
        if (row.i == "—") {
            if (row.pipeV != "—" || row.Q != "—") Fault(name + ": a pipe's flow without its slope");
            return;
        }
        if (row.pipeV == "—") return;  // not calculated: its typed cells only
        const long double i = ValueOf(row.i), n = ValueOf(row.n), d = ValueOf(row.d) / 1000, R = d / 4;
        const long double y = 2.5L * std::sqrt(n) - 0.13L - 0.75L * std::sqrt(R) * (std::sqrt(n) - 0.10L);
        const long double v = std::pow(R, y) / n * std::sqrt(R * i);
        const long double Q = 3.14159265358979323846L * d * d / 4 * v * 1000;
        if (DecimalsOf(row.pipeV) != 2 || !RoundsToWritten(v, row.pipeV)) Fault(name + ": pipe v " + row.pipeV);
        if (DecimalsOf(row.Q) != 2 || !RoundsToWritten(Q, row.Q)) Fault(name + ": pipe Q " + row.Q);
        // vp of tp is the pipe's v as written; the fall is i · lp to 0,01 m; i to 0,0001 at least.
        if (row.v != row.pipeV) Fault(name + ": vp " + row.v + " is not the pipe's v " + row.pipeV);
        if (ValueOf(Rounded(Multiply(DecimalOf(row.i), DecimalOf(row.l)), 2)) != ValueOf(row.fall) || DecimalsOf(row.fall) != 2) {
            Fault(name + ": fall " + row.fall);
        }
        if (DecimalsOf(row.i) < 4) Fault(name + ": i " + row.i + " not to 0,0001");
        // It carries the flow it takes, or says it does not.
        const bool marked = row.pipeNote.find("не пропускает") != std::string::npos;
        if ((ValueOf(row.Q) >= ValueOf(row.qcal)) == marked) Fault(name + ": Q " + row.Q + " against qcal " + row.qcal + ", note «" + row.pipeNote + "»");
        if ((ValueOf(row.pipeV) < pipeRules_[2]) != (row.pipeNote.find("v меньше") != std::string::npos)) Fault(name + ": the slow mark");
        const bool fixed = row.pipeNote.find("d задан") != std::string::npos;
        if (!fixed && ValueOf(row.d) < pipeRules_[1]) Fault(name + ": d below dmin");
        CheckSmallerPipe(name, row, n);
        for (const std::string& up : Incoming(name)) {
            const Row& in = sections_.at(up);
            if (in.d != "—" && ValueOf(in.d) > ValueOf(row.d) && (!fixed || row.pipeNote.find("меньше диаметра трубы выше") == std::string::npos)) {
                Fault(name + ": narrower than " + up);
            }
        }
    }

    // The next smaller diameter the note names, checked from the page: «d 250,
    // i 0,0038: Q 48,12 < 53,94 л/с» — d the one before the row's in the
    // series, its Q full worked by hand at that i, less than the flow with it;
    // or «d 200 меньше dmin», «d 300 уже трубы выше».
    void CheckSmallerPipe(const std::string& name, const Row& row, long double n) {
        const bool fixed = row.pipeNote.find("d задан") != std::string::npos;
        const std::size_t at = row.pipeNote.find("d ");
        const auto series = std::find(kPipeDiameters.begin(), kPipeDiameters.end(), static_cast<int>(ValueOf(row.d)));
        if (fixed || row.pipeNote.find("ни один диаметр") != std::string::npos) return;
        if (series == kPipeDiameters.begin()) {
            if (at != std::string::npos) Fault(name + ": a smaller pipe than the series' least: «" + row.pipeNote + "»");
            return;
        }
        if (at == std::string::npos) return Fault(name + ": no smaller pipe named: «" + row.pipeNote + "»");
        std::istringstream words(row.pipeNote.substr(at + 2));
        std::string diameter;
        words >> diameter;
        if (!diameter.empty() && diameter.back() == ',') diameter.pop_back();
        if (diameter != std::to_string(*(series - 1))) return Fault(name + ": the smaller pipe " + diameter + " after d " + row.d);
        ++smallerChecked_;
        const std::string rest = row.pipeNote.substr(at);
        if (rest.find(" меньше dmin") != std::string::npos) {
            if (!(ValueOf(diameter) < pipeRules_[1])) Fault(name + ": " + diameter + " is no less than dmin");
            return;
        }
        if (rest.find(" уже трубы выше") != std::string::npos) {
            bool narrower = false;
            for (const std::string& up : Incoming(name)) narrower = narrower || (sections_.at(up).d != "—" && ValueOf(diameter) < ValueOf(sections_.at(up).d));
            if (!narrower) Fault(name + ": " + diameter + " is no narrower than a pipe above");
            return;
        }
        const std::size_t slopeAt = rest.find(", i "), qAt = rest.find(": Q "), lessAt = rest.find(" < "), unitAt = rest.find(" л/с");
        if (slopeAt == std::string::npos || qAt == std::string::npos || lessAt == std::string::npos || unitAt == std::string::npos) {
            if (rest.find("глубже Hmax") == std::string::npos && rest.find("нет уклона") == std::string::npos) Fault(name + ": «" + rest + "»");
            return;
        }
        const std::string slope = rest.substr(slopeAt + 4, qAt - slopeAt - 4), q = rest.substr(qAt + 4, lessAt - qAt - 4),
                          flow = rest.substr(lessAt + 3, unitAt - lessAt - 3);
        const long double i = ValueOf(slope), d = ValueOf(diameter) / 1000, R = d / 4;
        const long double y = 2.5L * std::sqrt(n) - 0.13L - 0.75L * std::sqrt(R) * (std::sqrt(n) - 0.10L);
        const long double Q = 3.14159265358979323846L * d * d / 4 * (std::pow(R, y) / n * std::sqrt(R * i)) * 1000;
        if (DecimalsOf(q) != 2 || !RoundsToWritten(Q, q)) Fault(name + ": the smaller pipe's Q " + q + " at i " + slope);
        if (!(ValueOf(q) < ValueOf(flow))) Fault(name + ": the smaller pipe's Q " + q + " is not less than " + flow);
    }

    // The sections whose lower node is this one's upper node.
    std::vector<std::string> Incoming(const std::string& name) const {
        const std::string from = name.substr(0, name.find("–"));
        std::vector<std::string> incoming;
        for (const auto& [other, row] : sections_) {
            if (other.substr(other.find("–") + std::string("–").size()) == from) incoming.push_back(other);
        }
        return incoming;
    }

    void CheckRow(const std::string& name, const Row& row) {
        if (!row.calculated) {
            for (const std::string* cell : {&row.trStart, &row.trFrom, &row.tr, &row.ownF, &row.upstreamF, &row.F, &row.products, &row.zmid,
                                            &row.qr, &row.largestQr, &row.ownQcal, &row.qcal}) {
                if (*cell != "—") Fault(name + ": a number in a row that is not calculated");
            }
            return;
        }
        // Each worked-out column at its own decimals, whatever the other rows.
        const auto decimals = [&](const std::string& cell, int count, const char* column) {
            if (cell != "—" && DecimalsOf(cell) != count) Fault(name + ": " + column + " " + cell + " not to " + std::to_string(count) + " decimals");
        };
        decimals(row.tp, 2, "tp");
        decimals(row.trStart, 2, "tr нач.");
        decimals(row.tr, 2, "tr");
        decimals(row.zmid, 3, "Zmid");
        for (const std::string* flow : {&row.qr, &row.largestQr, &row.ownQcal, &row.qcal}) decimals(*flow, 2, "a flow");
        const long double l = ValueOf(row.l), v = ValueOf(row.v);
        if (!RoundsToWritten(0.017L * l / v, row.tp)) Fault(name + ": tp " + row.tp);
        Decimal trStart = DecimalOf(headStart_.count(name) ? headStart_.at(name) : start_), upstream, products = ownProducts_[name];
        if (headStart_.count(name) && !Incoming(name).empty()) Fault(name + ": a time of its own below other sections");
        bool first = true;
        for (const std::string& up : Incoming(name)) {
            const Row& in = sections_.at(up);
            if (!in.calculated) return Fault(name + ": calculated below a section that is not");
            if (first || ValueOf(in.tr) > ValueOf(Exact(trStart))) trStart = DecimalOf(in.tr);
            first = false;
            upstream = Add(upstream, DecimalOf(in.F));
            products = Add(products, DecimalOf(in.products));
        }
        // tr at its start: the largest tr flowing in, from the section it names; at a head, its start.
        if (ValueOf(row.trStart) != ValueOf(Exact(trStart))) Fault(name + ": tr нач. " + row.trStart + ", by hand " + Exact(trStart));
        const std::vector<std::string> incoming = Incoming(name);
        if (incoming.empty() ? row.trFrom != "—" : !sections_.count(row.trFrom) || sections_.at(row.trFrom).tr != row.trStart ||
                                                       !std::count(incoming.begin(), incoming.end(), row.trFrom)) {
            Fault(name + ": tr нач. from " + row.trFrom);
        }
        if (ValueOf(Rounded(Add(DecimalOf(row.trStart), DecimalOf(row.tp)), 2)) != ValueOf(row.tr)) Fault(name + ": tr " + row.tr + " from its tr нач. " + row.trStart);
        // F: its own (the balance's), the areas above it (those flowing in), and their sum.
        if (Exact(ownArea_[name]) != row.ownF) Fault(name + ": F участка " + row.ownF + ", the balance " + Exact(ownArea_[name]));
        if (Incoming(name).empty() ? row.upstreamF != "—" : Exact(upstream) != row.upstreamF) Fault(name + ": F выше " + row.upstreamF);
        const Decimal F = Add(ownArea_[name], upstream);
        if (Exact(F) != row.F) Fault(name + ": F " + row.F + ", by hand " + Exact(F));
        if (Exact(products) != row.products) Fault(name + ": Σ(Zi·Fi) " + row.products + ", by hand " + Exact(products));
        if (row.F == "0") {
            if (row.zmid != "—" || row.qr != "0,00") Fault(name + ": a flow with no area");
        } else {
            if (!RoundsToWritten(ValueOf(row.products) / ValueOf(row.F), row.zmid)) Fault(name + ": Zmid " + row.zmid);
            const long double exponent = 1.2L * ValueOf(n_) - 0.1L;
            const long double qr = ValueOf(row.zmid) * std::pow(ValueOf(A_), 1.2L) * ValueOf(row.F) / std::pow(ValueOf(row.tr), exponent);
            if (!RoundsToWritten(qr, row.qr)) Fault(name + ": qr " + row.qr);
        }
        const auto bySlope = [&](long double qr) {
            if (row.slope == "< 0,01") return ValueOf(beta_) * qr;
            if (row.slope == "0,01–0,03") return ValueOf(beta_) * qr * 1.15L;
            return qr;
        };
        // K of its F from the table (1 below 500 ha, or where it is not applied), and K·qr.
        const long double K = kOff_ ? 1.0L : KOf(ValueOf(row.F));
        if (withK_ ? !RoundsToWritten(K, row.K) || DecimalsOf(row.K) != 2 : K != 1.0L) Fault(name + ": K " + row.K + " for F " + row.F);
        if (withK_ ? !RoundsToWritten(K * ValueOf(row.qr), row.unevenQr) : row.unevenQr != row.qr) Fault(name + ": K·qr " + row.unevenQr);
        if (K != 1.0L && row.note.find("K = " + row.K) == std::string::npos) Fault(name + ": K not in its note");
        if (!RoundsToWritten(bySlope(ValueOf(row.unevenQr)), row.ownQcal)) Fault(name + ": own qcal " + row.ownQcal);
        // The largest K·qr at or above it: its own, or that of the section the note names.
        const std::string largest = NoteName(row.note, "qr наиб. участка ");
        std::string qr = row.unevenQr;
        if (largest.empty() != (row.largestQr == "—")) Fault(name + ": the largest qr without its section, or the other way");
        if (!largest.empty()) {
            if (!sections_.count(largest) || sections_.at(largest).unevenQr != row.largestQr) Fault(name + ": largest qr not that of " + largest);
            if (!(ValueOf(row.largestQr) > ValueOf(row.unevenQr))) Fault(name + ": takes a qr no larger than its own");
            qr = row.largestQr;
        }
        for (const std::string& up : Incoming(name)) {
            const Row& in = sections_.at(up);
            if (ValueOf(in.largestQr == "—" ? in.unevenQr : in.largestQr) > ValueOf(qr)) Fault(name + ": a larger qr flows in from " + up);
        }
        // Its slope's flow of that qr, or the larger design flow of a section flowing in.
        const std::string from = NoteName(row.note, "принят расход участка ");
        if (!from.empty()) {
            if (!sections_.count(from) || sections_.at(from).qcal != row.qcal) Fault(name + ": qcal not that of " + from);
            if (!(bySlope(ValueOf(qr)) < ValueOf(row.qcal))) Fault(name + ": takes a flow no larger than its own");
        } else {
            if (!RoundsToWritten(bySlope(ValueOf(qr)), row.qcal)) Fault(name + ": qcal " + row.qcal);
            for (const std::string& up : Incoming(name)) {
                if (ValueOf(sections_.at(up).qcal) > ValueOf(row.qcal)) Fault(name + ": less than " + up + " flowing into it");
            }
        }
    }

    // The section a note names after these words, up to the next part of the note.
    static std::string NoteName(const std::string& note, const std::string& words) {
        const std::size_t at = note.find(words);
        if (at == std::string::npos) return "";
        const std::size_t start = at + words.size();
        const std::size_t end = note.find(';', start);
        return note.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }

    // K for rain that falls unevenly, by the table the issue gives (0,95 at
    // 500 ha … 0,55 at 10 000), the point below between two; 1 below 500.
    static long double KOf(long double F) {
        const std::pair<long double, long double> table[] = {{500, 0.95L}, {1000, 0.90L}, {2000, 0.85L}, {4000, 0.80L},
                                                             {6000, 0.70L}, {8000, 0.60L}, {10000, 0.55L}};
        long double K = 1;
        for (const auto& [area, k] : table) {
            if (F >= area) K = k;
        }
        return K;
    }

    std::vector<std::string> lines_;
    std::vector<std::string> faults_;
    int smallerChecked_ = 0;
    bool withK_ = false, kOff_ = false;
    std::array<long double, 4> pipeRules_{};  // n, dmin, vmin, vmax
    double leastDepth_ = 0;
    std::optional<double> greatestDepth_;
    std::string A_, n_, beta_, start_;
    std::map<std::string, std::string> headStart_;
    std::map<std::string, std::string> z_;
    std::map<std::string, Decimal> ownArea_, ownProducts_;
    std::map<std::string, Row> sections_;
};

Section SectionOf(std::string name, double l, double v, SurfaceMix area, SlopeClass slope = SlopeClass::Below001) {
    Section section;
    section.name = std::move(name);
    section.length = l;
    section.velocity = v;
    section.area = area;
    section.slope = slope;
    return section;
}

std::string SheetOf(const CollectorInputs& in, const std::vector<Section>& rows) {
    return SheetText(WriteCollector(in, rows, ComputeCollector(in, rows)));
}

// The help's example: two branches meet at node 2, and the collector goes on to 4.
const CollectorInputs kRain{80, 1, 5, 100, 0.8};
std::vector<Section> Example() {
    return {SectionOf("1–2", 120, 0.9, MixOf({{MixPart::Lawn, 2}, {MixPart::Roofs, 1.2}, {MixPart::Asphalt, 0.8}})),
            SectionOf("2–3", 90, 1.1, MixOf({{MixPart::Lawn, 1.5}, {MixPart::GravelPath, 0.5}, {MixPart::Asphalt, 0.4}}),
                      SlopeClass::From001To003),
            SectionOf("5–2", 60, 0.8, MixOf({{MixPart::Roofs, 0.6}})),
            SectionOf("3–4", 200, 1.4, MixOf({{MixPart::Lawn, 0.3}}), SlopeClass::Above003)};
}

TEST(CollectorSheet, TheExampleTableAsTheNoteCarriesIt) {
    const std::vector<std::string> lines = Lines(SheetOf(kRain, Example()));
    // Three tables of the same rows, each under its caption: times, areas, flows.
    const std::vector<std::string> table{
        "Участки коллектора",
        "Таблица 2 — Время протекания дождевых вод",
        "Участок   lp, м   vp, м/с   tp, мин   tr нач., мин   tr нач. из участка   tr, мин",
        "1–2         120       0,9      2,27           7,63                    —      9,90",
        "2–3          90       1,1      1,39           9,90                  1–2     11,29",
        "5–2          60       0,8      1,28           7,63                    —      8,91",
        "3–4         200       1,4      2,43          11,29                  2–3     13,72",
        "",
        "Таблица 3 — Площади стока",
        "Участок   F участка, га   F выше, га   F, га   Σ(Zi·Fi), га    Zmid",
        "1–2                   4            —       4          0,636   0,159",
        "2–3                 2,4          4,6       7          1,018   0,145",
        "5–2                 0,6            —     0,6          0,168   0,280",
        "3–4                 0,3            7     7,3         1,0294   0,141",
        "",
        "Таблица 4 — Расходы дождевых вод",
        "Участок   qr, л/с   qr наиб., л/с   Уклон местности   qcal, л/с   qcal прин., л/с   Примечание",
        "1–2        279,85               —            < 0,01      181,90            181,90",
        "2–3        404,60               —         0,01–0,03      302,44            302,44",
        "5–2         80,02               —            < 0,01       52,01             52,01",
        "3–4        354,35          404,60            > 0,03      354,35            404,60   qr наиб. участка 2–3",
        "",
        "Таблица 5 — Площади участков по видам поверхности",
    };
    const auto at = std::find(lines.begin(), lines.end(), table.front());
    ASSERT_NE(at, lines.end()) << SheetOf(kRain, Example());
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(std::min<std::size_t>(table.size(), lines.end() - at))), table);
    // Each table within 100 characters, as a plain text keeps it, but for a long note in a row of flows.
    for (const std::string& line : table) {
        if (line.find("участка ") == std::string::npos) EXPECT_LE(Letters(line, line.size()), 100u) << line;
    }
    // 0,021 · 100 / 0,8 is 2,625 exactly: by hand, a tie goes up.
    for (const char* line : {"tcan = 0,021 · lcan / vcan = 0,021 · 100 / 0,8 = 2,63 мин",
                             "A = q20 · 20^n · (1 + lg P / lg mr)^γ = 80 · 20^0,71 · (1 + lg 1 / lg 150)^1,54 = 671,15",
                             "Итого                 3,8               0,5               1,8                1,2         7,3", kWorkedAsWrittenLine}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    EXPECT_EQ(CollectorReview(SheetOf(kRain, Example())).Faults(), std::vector<std::string>{});
    // Split so, its tables fit a portrait page: the HTML asks for no landscape ones.
    const CollectorInputs& in = kRain;
    const std::vector<Section> rows = Example();
    EXPECT_EQ(SheetHtml(WriteCollector(in, rows, ComputeCollector(in, rows))).find("@page"), std::string::npos);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Таблица 1 — Коэффициенты Zi видов поверхности"), lines.end());
}

// A row changes no other row's digits: a section of 526 ha added on a
// branch of its own, or below the collector, leaves every cell of the rows
// above it as it was.
TEST(CollectorSheet, ALargeSectionChangesNoOtherRowsDigits) {
    const auto tableRows = [](const std::vector<Section>& rows) {
        CollectorReview review(SheetOf(kRain, rows));
        EXPECT_EQ(review.Faults(), std::vector<std::string>{});
        std::map<std::string, std::vector<std::string>> cells;
        for (const auto& [name, row] : review.Sections()) {
            cells[name] = {row.tp, row.trStart, row.trFrom, row.tr, row.ownF, row.upstreamF, row.F, row.products, row.zmid, row.qr, row.largestQr, row.ownQcal, row.qcal};
        }
        return cells;
    };
    const auto before = tableRows(Example());
    for (const char* name : {"7–8", "4–6"}) {
        std::vector<Section> rows = Example();
        rows.push_back(SectionOf(name, 800, 1.7, MixOf({{MixPart::Lawn, 400}, {MixPart::Roofs, 126}})));
        auto after = tableRows(rows);
        ASSERT_TRUE(after.count(name)) << name;
        after.erase(name);
        EXPECT_EQ(after, before) << name;
    }
}

// Where a section's own flow is less than one flowing into it, the larger
// is taken, and the row says whose it is.
// As HTML, pasted into Writer: the table's heads a head of their own, which
// Writer repeats on every page, and a note's name never broken at its dash.
TEST(CollectorSheet, ItsHtmlTableRepeatsItsHeadsAndKeepsNamesWhole) {
    const std::string html = SheetHtml(WriteCollector(kRain, Example(), ComputeCollector(kRain, Example())));
    EXPECT_NE(html.find("<thead><tr><th>Участок</th>"), std::string::npos) << html;
    EXPECT_NE(html.find("qr наиб. участка 2–\u20603"), std::string::npos) << html;
    // A dash between words stays as it is: «0,01–0,03» of a slope has no joiner, being no note.
    EXPECT_EQ(html.find("0,01–\u20600,03"), std::string::npos);
}

TEST(CollectorSheet, ALargerFlowFromUpstreamIsTakenAndNamed) {
    // A steep paved branch into a flat lawn: the lawn's own qcal is far less.
    const std::vector<Section> rows{SectionOf("1–2", 100, 1, MixOf({{MixPart::Asphalt, 5}}), SlopeClass::Above003),
                                    SectionOf("2–3", 400, 0.7, MixOf({{MixPart::Lawn, 0.5}}))};
    const std::string sheet = SheetOf(kRain, rows);
    CollectorReview review(sheet);
    EXPECT_EQ(review.Faults(), std::vector<std::string>{}) << sheet;
    const auto& sections = review.Sections();
    EXPECT_EQ(sections.at("2–3").note, "qr наиб. участка 1–2; принят расход участка 1–2");
    EXPECT_EQ(sections.at("2–3").qcal, sections.at("1–2").qcal);
}

// A section that cannot be calculated keeps its typed cells and says why;
// the rest of the collector still calculates.
TEST(CollectorSheet, ARowThatIsNotCalculatedSaysWhy) {
    std::vector<Section> rows = Example();
    rows.push_back(SectionOf("5–2", 30, 1, MixOf({{MixPart::Lawn, 1}})));
    const std::string sheet = SheetOf(kRain, rows);
    EXPECT_NE(sheet.find("не рассчитан: Участок с таким именем уже есть"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("не рассчитан: Не рассчитан участок 5–2, который впадает в него"), std::string::npos) << sheet;
    // A name repeated marks both its rows, and the sections below them; the head 1–2 is as before.
    CollectorReview review(sheet);
    EXPECT_EQ(review.Faults(), std::vector<std::string>{});
    CollectorReview before(SheetOf(kRain, Example()));
    before.Faults();
    const auto& head = review.Sections().at("1–2");
    const auto& alone = before.Sections().at("1–2");
    EXPECT_EQ(std::vector<std::string>({head.tp, head.tr, head.F, head.zmid, head.qr, head.qcal}),
              std::vector<std::string>({alone.tp, alone.tr, alone.F, alone.zmid, alone.qr, alone.qcal}));
    EXPECT_FALSE(review.Sections().at("2–3").calculated);
}

// From 500 ha on a section's qr is taken times K, which its row writes with
// K·qr and names in its note; the sheet says once how K is taken. Turned
// off, K is 1 and the sheet says it is not applied.
TEST(CollectorSheet, ASectionOf500HaOrMoreTakesK) {
    const std::vector<Section> rows{SectionOf("1–2", 300, 1.2, MixOf({{MixPart::Lawn, 450}})),
                                    SectionOf("2–3", 300, 1.2, MixOf({{MixPart::Roofs, 50}})),
                                    SectionOf("3–4", 300, 1.2, MixOf({{MixPart::Roofs, 0.5}}))};
    const std::string sheet = SheetOf(kRain, rows);
    CollectorReview review(sheet);
    EXPECT_EQ(review.Faults(), std::vector<std::string>{}) << sheet;
    EXPECT_EQ(review.Sections().at("1–2").note, "");
    EXPECT_EQ(review.Sections().at("1–2").K, "1,00");
    EXPECT_EQ(review.Sections().at("2–3").note, "F ≥ 500 га: K = 0,95");
    // Its own K·qr below 2–3's, it takes that, and both notes stand.
    EXPECT_EQ(review.Sections().at("3–4").note, "qr наиб. участка 2–3; F ≥ 500 га: K = 0,95");
    EXPECT_EQ(review.Sections().at("3–4").largestQr, review.Sections().at("2–3").unevenQr);
    const std::vector<std::string> lines = Lines(sheet);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), UnevenRainLine()), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), UnevenRainNote(kUnevenRainArea)), 0);
    EXPECT_NE(UnevenRainLine().find("0,55 при 10\u00a0000 га"), std::string::npos) << UnevenRainLine();
    // Below 500 ha: no K at all.
    const std::string small = SheetOf(kRain, {rows[0]});
    EXPECT_EQ(small.find("K·qr"), std::string::npos);
    EXPECT_EQ(small.find("K — "), std::string::npos);

    CollectorInputs off = kRain;
    off.unevenRain = false;
    const std::string notApplied = SheetOf(off, rows);
    CollectorReview offReview(notApplied);
    EXPECT_EQ(offReview.Faults(), std::vector<std::string>{}) << notApplied;
    EXPECT_EQ(offReview.Sections().at("2–3").note, "F ≥ 500 га: K не применен");
    EXPECT_EQ(notApplied.find("K·qr, л/с"), std::string::npos);
    const std::vector<std::string> offLines = Lines(notApplied);
    EXPECT_EQ(std::count(offLines.begin(), offLines.end(), std::string(kUnevenRainOffLine)), 1);
}

TEST(CollectorSheet, NothingToWriteWhereNothingCalculates) {
    const CollectorInputs noGutterVelocity{80, 1, 5, 100, 0};
    EXPECT_THROW(SheetOf(noGutterVelocity, Example()), std::invalid_argument);
    EXPECT_THROW(SheetOf(kRain, {SectionOf("1-1", 100, 1, MixOf({{MixPart::Lawn, 1}}))}), std::invalid_argument);
}

// Many collectors of up to 40 sections, their areas, lengths and velocities
// as engineers type them, every rain: each sheet checks out by hand cell by
// cell, and writes the program's design flows.
TEST(CollectorSheet, EveryCellOfManyCollectorsChecksOutByHand) {
    std::mt19937_64 rng(2026);
    auto uniform = [&rng](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    auto pick = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    auto typed = [](double value, int decimals) { return ParseInputNumber(RoundedDocumentNumber(value, decimals).plain); };
    int ownHeads = 0, smallerPipes = 0;
    std::mt19937_64 ownRng(7), pipeRng(36);
    auto pipeUniform = [&pipeRng](double from, double to) { return std::uniform_real_distribution<double>(from, to)(pipeRng); };
    auto pipePick = [&pipeRng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(pipeRng); };
    int pipes = 0, levelledRows = 0;
    std::mt19937_64 levelRng(37);
    auto levelUniform = [&levelRng](double from, double to) { return std::uniform_real_distribution<double>(from, to)(levelRng); };
    auto levelPick = [&levelRng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(levelRng); };
    auto ownUniform = [&ownRng](double from, double to) { return std::uniform_real_distribution<double>(from, to)(ownRng); };
    auto ownPick = [&ownRng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(ownRng); };
    for (int c = 0; c < 300; ++c) {
        const int count = pick(1, 40);
        std::vector<Section> rows;
        for (int node = 1; node <= count; ++node) {
            const int down = node == 1 ? 0 : pick(std::max(0, node - 6), node - 1);
            SurfaceMix area;
            // Now and then a head that no area drains to yet.
            if (pick(0, 9) != 0) {
                for (int kinds = pick(1, 3); kinds > 0; --kinds) {
                    area.SetArea(static_cast<MixPart>(pick(1, kMixPartCount)), typed(uniform(0.01, 30), pick(0, 3)));
                }
            }
            rows.push_back(SectionOf(std::to_string(node) + "–" + std::to_string(down), typed(uniform(20, 400), pick(0, 1)),
                                     typed(uniform(0.6, 3), 2), area, static_cast<SlopeClass>(pick(0, 2))));
        }
        // Some heads (nodes nothing drains into) with a time of their own.
        std::set<std::string> lower;
        for (const Section& row : rows) lower.insert(row.name.substr(row.name.find("–") + std::string("–").size()));
        // (Drawn from a stream of their own, so that the collectors themselves stay those of the seed.)
        for (Section& row : rows) {
            if (lower.count(row.name.substr(0, row.name.find("–"))) || ownPick(0, 2) != 0) continue;
            row.headTime = HeadTime{typed(ownUniform(3, 15), ownPick(0, 1)), ownPick(0, 2) == 0 ? 0.0 : typed(ownUniform(20, 400), 0),
                                    typed(ownUniform(0.4, 2), 1)};
            ++ownHeads;
        }
        // Some sections with a pipe, now and then a roughness or a diameter of their own (a stream of their own too).
        for (Section& row : rows) {
            if (pipePick(0, 2) != 0) continue;
            row.pipeSlope = typed(pipeUniform(0.0008, 0.02), 4);
            if (pipePick(0, 5) == 0) row.roughness = typed(pipeUniform(0.012, 0.015), 3);
            if (pipePick(0, 7) == 0) row.fixedDiameter = 200 + 50 * pipePick(0, 12);
            ++pipes;
        }
        // Half the collectors with ground levels: each node's typed once, at the section leaving it and at the
        // outlet, now and then one not typed; the ground rising, flat or falling (a stream of their own).
        const bool levelled = levelPick(0, 1) == 0;
        if (levelled) {
            std::map<std::string, double> ground{{"0", typed(levelUniform(-5, 150), 2)}};
            for (Section& row : rows) {
                const std::string from = row.name.substr(0, row.name.find("–")), to = row.name.substr(row.name.find("–") + std::string("–").size());
                const int terrain = levelPick(0, 3);
                const double fall = terrain == 0 ? -levelUniform(0, 0.004) : terrain == 1 ? 0.0 : levelUniform(0, terrain == 2 ? 0.006 : 0.04);
                ground[from] = typed(ground[to] + fall * row.length, 2);
                if (levelPick(0, 14) != 0) row.groundStart = ground[from];
                if (to == "0") row.groundEnd = ground["0"];
                ++levelledRows;
            }
        }
        std::shuffle(rows.begin(), rows.end(), rng);
        CollectorInputs rain{typed(uniform(40, 200), pick(0, 2)), pick(0, 1) ? 0.5 : typed(uniform(1, 3), 1),
                             typed(uniform(3, 10), pick(0, 1)), pick(0, 1) ? 0.0 : typed(uniform(20, 300), 0),
                             typed(uniform(0.5, 2), 1)};
        if (levelled) {
            rain.depths.least = typed(levelUniform(1.2, 2.5), 2);
            if (levelPick(0, 1) == 0) rain.depths.greatest = typed(levelUniform(2.6, 5), 1);
        }
        const CollectorResult result = ComputeCollector(rain, rows);
        const std::string sheet = SheetText(WriteCollector(rain, rows, result));
        CollectorReview review(sheet);
        const std::vector<std::string> faults = review.Faults();
        ASSERT_TRUE(faults.empty()) << sheet << faults.front();
        smallerPipes += review.SmallerPipesChecked();
        // The design flows are the program's, to the window's two decimals.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            ASSERT_EQ(review.Sections().at(rows[r].name).qcal, TableDocumentNumber(result.sections[r].designFlow, 2).text) << sheet;
            ASSERT_TRUE(RoundsToWritten(result.sections[r].runoff.qr, review.Sections().at(rows[r].name).qr)) << sheet;
        }
    }
    EXPECT_GT(ownHeads, 300);
    EXPECT_GT(pipes, 1000);
    EXPECT_GT(levelledRows, 2000);
    EXPECT_GT(smallerPipes, 500);
}

}  // namespace
}  // namespace stormflow
