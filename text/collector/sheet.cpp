/*
 * Lays out a collector's calculation as a sheet of lines and tables whose written numbers agree
 * with one another. WriteCollector lets CollectorDigits settle the digits of A, the times, Zmid
 * and the flows, then builds one list of cells per row in the order of section_cell. The portrait
 * tables are cuts of that list, picked by SectionTableCells and headed from SectionHeads, so cells
 * and heads must change together. Areas and Σ(Zi·Fi) are added as decimal strings, not doubles.
 * Rows, results and choices share one index, and result.order must give an incoming section before
 * the one it enters.
 */
#include "text/collector/sheet.h"

#include "text/collector/table.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "calc/collector/network.h"
#include "calc/fault.h"
#include "text/captions.h"
#include "text/collector/section_text.h"
#include "text/exact_decimal.h"
#include "text/number_text.h"
#include "text/program_info.h"
#include "text/russian_count.h"
#include "text/written_lines.h"
#include "text/written_mix.h"

namespace stormflow {

// Each quantity is its letter, its index, its name and its unit. WriteCollector writes them as
// input lines, and the formulas take the symbols of some from here through SymbolOf, so a symbol
// changed here changes in both places at once.
const Quantity kConcentration{"t", "con", "время поверхностной концентрации", "мин"};
const Quantity kGutterLength{"l", "can", "длина пути по уличным лоткам до первого дождеприемника", "м"};
const Quantity kGutterVelocity{"v", "can", "скорость течения в лотках", "м/с"};
const Quantity kGutterTime{"t", "can", "время протекания по уличным лоткам", "мин"};
const Quantity kPipeRoughness{"n", "", "коэффициент шероховатости труб", ""};
const Quantity kLeastDiameter{"d", "min", "наименьший диаметр труб", "мм"};
const Quantity kLeastVelocity{"v", "min", "наименьшая скорость течения в трубах полным сечением", "м/с"};
const Quantity kGreatestVelocity{"v", "max", "наибольшая скорость течения в трубах полным сечением", "м/с"};
const Quantity kLeastDepth{"H", "min", "наименьшая глубина заложения труб до лотка в начале коллектора", "м"};
const Quantity kGreatestDepth{"H", "max", "наибольшая глубина заложения труб", "м"};
const Quantity kFreezingDepth{"h", "пр", "глубина промерзания грунта (Hmin по диаметру трубы, где Hmin не задана)", "м"};
const Quantity kGreatestDrop{"h", "пер", "наибольший перепад в колодце без перепадного колодца", "м"};

namespace {

// Beyond this many decimals of time, A, Zmid and qr the rows are written as far as they go.
constexpr int kMostDecimals = 12;

// Turns written digits back into a double, so that a check works with what stands on the sheet and
// not with the program's fuller value. This overload serves the sums made as plain strings, the
// next one a number with its text.
double Read(const std::string& plain) { return ParseInputNumber(plain); }
double Read(const DocumentNumber& number) { return ReadDocumentNumber(number); }
// A number's cell keeps both the text shown and the plain digits. Words and dashes leave the plain
// part empty, and the last flag is set for a note alone.
WrittenCell Cell(const DocumentNumber& number) { return {number.text, number.plain, false}; }
WrittenCell TextCell(std::string text) { return {std::move(text), "", false}; }
WrittenCell NoteCell(std::string text) { return {std::move(text), "", true}; }

// What a row writes of its calculation.
struct RowNumbers {
    // The figures of one calculated row, all as they are written. qcal comes from the row's own
    // flow, accepted is the one taken for the section, and unevenQr is the flow after K. Where no
    // area drains to the row, zmid is a dash with no plain digits.
    DocumentNumber tp, tr, zmid, qr, qcal, accepted, trStart, unevenQr;
};

// The parts that have an area in some section, in their order.
std::vector<MixPart> PartsTakingPart(const std::vector<Section>& rows) {
    // The outer loop runs over the kinds and the inner one over the rows, so the result is in the
    // order of the kinds' numbers and a kind found in several rows is listed once. The cast needs
    // the values of MixPart to run from 1 to kMixPartCount.
    std::vector<MixPart> parts;
    for (int k = 1; k <= kMixPartCount; ++k) {
        const auto part = static_cast<MixPart>(k);
        for (const Section& row : rows) {
            if (row.area.AreaOf(part) == 0.0) continue;
            parts.push_back(part);
            break;
        }
    }
    return parts;
}

// The digits of the sheet. Worked as written, each column has its own
// decimals and the program's values are those written. Worked exactly (a
// 1.4.0 sheet, to check it as it was written then), they are chosen: the
// times' decimals and A's for the whole sheet, Zmid's and qr's in each row,
// the fewest with which every row checks out.
class CollectorDigits {
public:
    // Prepares what both ways of writing share: A, the kinds' Zi, and each section's areas and
    // Σ(Zi·Fi). Worked as written, A is the one in the result; worked exactly, it is computed anew
    // from q20 and P. The parts must cover each kind with an area in some row, or that area would
    // be left out of F.
    CollectorDigits(const CollectorInputs& in, const std::vector<Section>& rows, const CollectorResult& result,
                    const std::vector<MixPart>& parts)
        : in_(in), rows_(rows), result_(result),
          A_(in.working == CellWorking::AsWritten ? result.A : RainParameter(in.q20, in.P)), own_(rows.size()), areas_(rows.size()),
          products_(rows.size()),
          takenOn_(rows.size()) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const SectionResult& section = result.sections[r];
            // Files the slope of a section under the row that its largest qr comes from, for
            // TakenRight to test that row's digits against. A section with takenFrom is left out,
            // because it copies an accepted flow and does not work one out from a qr.
            if (section.Calculated() && section.qrFrom && !section.takenFrom) takenOn_[*section.qrFrom].push_back(rows[r].slope);
        }
        bool roofs = false;
        for (const MixPart part : parts) {
            const SurfaceKind kind = KindOf(part);
            roofs = roofs || kind == SurfaceKind::RoofOrAsphalt;
            // Zi is found from A_ and kept as its written number, and the products below multiply
            // that written number. A reader who multiplies the table's Zi by an area therefore
            // gets the same digits.
            z_[static_cast<std::size_t>(part) - 1] = ZmidNumber(kind, ZmidForSurface(kind, A_));
        }
        if (roofs) band_ = RoofZmidBand(A_);
        // F and Σ(Zi·Fi) of each section: its own and those flowing in, exactly.
        for (const std::size_t r : result.order) {
            // The sums read areas_ and products_ of the incoming sections, so those must have been
            // filled earlier in this walk. A section that is not calculated is skipped and keeps
            // empty strings, which are not a number.
            if (!result.sections[r].Calculated()) continue;
            std::string F = "0", products = "0";
            for (const MixPart part : parts) {
                const double area = rows[r].area.AreaOf(part);
                if (area == 0.0) continue;
                // Decimal strings keep the sums exact: 0,1 and 0,2 give 0,3 here, where doubles
                // give a little more. With a Zi of 0,3, an area of 2 ha adds 0,6 to the products.
                const std::string written = ExactDocumentNumber(area).plain;
                F = AddPlainDecimals(F, written);
                products = AddPlainDecimals(products, MultiplyPlainDecimals(Z(part).plain, written));
            }
            // Taken before the incoming areas are added, so this stays the section's own area
            // while F goes on to become the total.
            own_[r] = F;
            for (const std::size_t up : result.sections[r].incoming) {
                F = AddPlainDecimals(F, areas_[up]);
                products = AddPlainDecimals(products, products_[up]);
            }
            areas_[r] = F;
            products_[r] = products;
        }
    }

    const DocumentNumber& Z(MixPart part) const { return z_[static_cast<std::size_t>(part) - 1]; }
    const ZmidBand& Band() const { return band_; }
    const std::string& AreaOf(std::size_t r) const { return areas_[r]; }
    const std::string& OwnAreaOf(std::size_t r) const { return own_[r]; }
    const std::string& ProductsOf(std::size_t r) const { return products_[r]; }
    double A() const { return A_; }

    // The figures chosen for the whole sheet. An entry of rows is empty for a section that is not
    // calculated, and callers must test it before reading it. The entries of all vectors go by the
    // row's index, not by the order of calculation.
    struct Choice {
        DocumentNumber A, tcan;
        std::vector<std::optional<RowNumbers>> rows;
        // A head's own tcan, where it has its own time.
        std::vector<std::optional<DocumentNumber>> headTcan;
    };

    // The working chosen in the inputs decides the way: fixed decimals need no search, as the
    // values are already those written, while exact values need digits that are tried out and
    // checked.
    Choice Choose() const { return in_.working == CellWorking::AsWritten ? Fixed() : Search(); }

private:
    // Each column at its decimals, with its trailing zeros.
    Choice Fixed() const {
        const auto time = [](double value) { return TableDocumentNumber(value, kTimeDecimals); };
        const auto flow = [](double value) { return TableDocumentNumber(value, kFlowDecimals); };
        Choice choice;
        choice.A = TableDocumentNumber(A_, kRainParameterDecimals);
        // Without a gutter path the time is a bare 0, not a 0 with the column's decimals;
        // WriteCollector says in words there that the water enters the pipes at once.
        choice.tcan = in_.lcan == 0.0 ? PlainDocumentNumber("0") : time(result_.tcan);
        choice.rows.resize(rows_.size());
        choice.headTcan.resize(rows_.size());
        for (const std::size_t r : result_.order) {
            const SectionResult& section = result_.sections[r];
            if (!section.Calculated()) continue;
            // A time of its own counts for a head alone. Where sections flow in, their tr sets the
            // start, so a headTime left on such a row is ignored and its headTcan stays empty.
            if (const std::optional<HeadTime>& own = rows_[r].headTime; own && section.incoming.empty()) {
                choice.headTcan[r] = own->lcan == 0.0 ? PlainDocumentNumber("0") : time(section.tcan);
            }
            // Compared as text, which works because the sum starts from "0" and zero areas are not
            // added to it. With no area there is no mean coefficient to write, hence the dash,
            // while the flows are still written.
            const bool drained = areas_[r] != "0";
            choice.rows[r] = RowNumbers{time(section.tp), time(section.tr),
                                        drained ? TableDocumentNumber(section.runoff.Zmid, kZmidDecimals) : DocumentNumber{"—", ""},
                                        flow(section.runoff.qr), flow(section.qcal), flow(section.designFlow), time(section.trStart),
                                        flow(section.unevenQr)};
        }
        return choice;
    }

    // Tries the strictest check with all its decimals before a weaker one: twelve decimals clear
    // of a tie come before two that merely round. Within a check the times' decimals grow slowest,
    // and A's run through for each of them. The last check turns nothing down, so a sheet is
    // written even where no digits pass the others.
    Choice Search() const {
        for (const RoundingCheck check : {RoundingCheck::ClearOfTie, RoundingCheck::Rounds, RoundingCheck::None}) {
            for (int dt = 2; dt <= kMostDecimals; ++dt) {
                for (int dA = 2; dA <= kMostDecimals; ++dA) {
                    if (std::optional<Choice> choice = Try(dt, dA, check)) return *choice;
                    // Once the written A reads back as A itself, more decimals would write the
                    // same value, so the next step is another decimal for the times.
                    if (Read(RoundedDocumentNumber(A_, dA)) == A_) break;
                }
            }
        }
        throw std::logic_error("a collector's sheet is written at the most decimals");
    }

    // Writes the whole sheet with dt decimals for the times and dA for A, and gives nothing as
    // soon as one figure fails its check. Rows are worked in result.order, each from the written
    // figures of those above it, so a failure far down sends the search back to new decimals for
    // the whole sheet.
    std::optional<Choice> Try(int dt, int dA, RoundingCheck check) const {
        const bool strict = check == RoundingCheck::ClearOfTie, checked = check != RoundingCheck::None;
        Choice choice;
        choice.A = RoundedDocumentNumber(A_, dA);
        const double writtenA = Read(choice.A);
        // Besides rounding rightly, the written A must lie in the roofs' band, above its lower
        // bound and up to and including the upper one. Otherwise a reader would look up another Zi
        // than the one used. Without roofs the band is infinite and this part passes.
        if (checked && (!RoundsToWritten(A_, dA, choice.A, strict) || !(writtenA > band_.lowerBound && writtenA <= band_.upperBound))) {
            return std::nullopt;
        }
        // Worked by hand from the written lcan and vcan: clear of a tie whatever the check.
        choice.tcan = in_.lcan == 0.0 ? PlainDocumentNumber("0") : RoundedDocumentNumber(result_.tcan, dt);
        if (checked && in_.lcan != 0.0 && !RoundsToWritten(result_.tcan, dt, choice.tcan, true)) return std::nullopt;
        // The start of a head without a time of its own, added from the written figures: a tcon of
        // 5 and a tcan of 1,23 give 6,23.
        const std::string start = AddPlainDecimals(ExactDocumentNumber(in_.tcon).plain, choice.tcan.plain);
        choice.rows.resize(rows_.size());
        choice.headTcan.resize(rows_.size());
        for (const std::size_t r : result_.order) {
            const SectionResult& section = result_.sections[r];
            if (!section.Calculated()) continue;
            RowNumbers row;
            row.tp = RoundedDocumentNumber(section.tp, dt);
            if (checked && !RoundsToWritten(section.tp, dt, row.tp, true)) return std::nullopt;
            std::string trStart = start;
            if (const std::optional<HeadTime>& own = rows_[r].headTime; own && section.incoming.empty()) {
                // A head's own start, worked as the collector's: its tcon and its tcan at the times' decimals.
                const DocumentNumber tcan = own->lcan == 0.0 ? PlainDocumentNumber("0") : RoundedDocumentNumber(section.tcan, dt);
                if (checked && own->lcan != 0.0 && !RoundsToWritten(section.tcan, dt, tcan, true)) return std::nullopt;
                trStart = AddPlainDecimals(ExactDocumentNumber(own->tcon).plain, tcan.plain);
                choice.headTcan[r] = tcan;
            }
            // The first incoming section replaces the start whatever its size, and a later one
            // does so when its tr is larger: 7,4, 9,1 and 8,0 give 9,1. Each incoming row must
            // already be chosen, because its entry is read without a test.
            for (std::size_t i = 0; i < section.incoming.size(); ++i) {
                const std::string& tr = choice.rows[section.incoming[i]]->tr.plain;
                if (i == 0 || Read(tr) > Read(trStart)) trStart = tr;
            }
            row.trStart = PlainDocumentNumber(trStart);
            // The sum of the written start and the written tp, not a rounding of the program's tr,
            // so the row adds up on paper: 9,1 and 1,35 give 10,45. Flows then works with this
            // sum.
            row.tr = PlainDocumentNumber(AddPlainDecimals(trStart, row.tp.plain));
            // The call stands before the test of checked on purpose. It fills zmid, qr and qcal of
            // the row, and with the two swapped an unchecked pass would skip the call and leave
            // them empty.
            if (!Flows(r, section, writtenA, check, row) && checked) return std::nullopt;
            row.unevenQr = row.qr;  // worked exactly, as 1.4.0 did, K is not applied
            if (!Accepted(r, section, choice, row) && checked) return std::nullopt;
            // Stored once the row is complete, since the sections below read its tr, qr and
            // accepted flow from here.
            choice.rows[r] = row;
        }
        return choice;
    }

    // The design flow a row accepts: that of the section whose flow it
    // takes, or its slope's flow of the largest written qr at or above it.
    bool Accepted(std::size_t r, const SectionResult& section, const Choice& choice, RowNumbers& row) const {
        // The accepted flow is copied as written from the section it is taken from, so the two
        // rows show the same digits and there is nothing to check.
        if (section.takenFrom) {
            row.accepted = choice.rows[*section.takenFrom]->accepted;
            return true;
        }
        // The section's own qr is the largest, so its accepted flow is its qcal, which Flows has
        // already checked.
        if (!section.qrFrom) {
            row.accepted = row.qcal;
            return true;
        }
        // The figure written is the program's design flow. The check repeats the work by hand: it
        // puts the written qr of the row named by qrFrom in place of the exact one, applies this
        // row's slope, and asks for the same rounded figure.
        row.accepted = TableDocumentNumber(section.designFlow, kFlowDecimals);
        RunoffResults largest = section.runoff;
        largest.qr = Read(choice.rows[*section.qrFrom]->qr);
        return RoundsToWritten(DesignFlowOf(largest, rows_[r].slope), kFlowDecimals, row.accepted, true);
    }

    // The sections below that take this row's qr as their largest, each on
    // the ground of its own slope: each slope's flow of the written qr rounds
    // as that of the program's qr does (where that is clear of a tie itself).
    bool TakenRight(std::size_t r, const RunoffResults& own, const RunoffResults& written) const {
        // Tested while this row's qr is still being chosen, because the sections below come later
        // in the order, when its decimals are settled. A mismatch here costs one more decimal of
        // qr; found later, in Accepted, it would turn down the whole sheet's decimals.
        for (const SlopeClass slope : takenOn_[r]) {
            const double flow = DesignFlowOf(own, slope);
            const DocumentNumber rounded = TableDocumentNumber(flow, kFlowDecimals);
            if (!RoundsToWritten(flow, kFlowDecimals, rounded, true)) continue;
            if (!RoundsToWritten(DesignFlowOf(written, slope), kFlowDecimals, rounded, true)) return false;
        }
        return true;
    }

    // Zmid, qr and qcal of a row, for its written F, Σ(Zi·Fi), A and tr.
    bool Flows(std::size_t r, const SectionResult& section, double A, RoundingCheck check, RowNumbers& row) const {
        // Looks for the fewest decimals of Zmid and, for each of them, the fewest of qr with which
        // a reader gets the row's figures from those written. It needs row.tr to be set, and gives
        // false when no pair passes. An unchecked pass still leaves figures in the row, and the
        // caller ignores the answer.
        const bool strict = check == RoundingCheck::ClearOfTie, checked = check != RoundingCheck::None;
        const RunoffResults& own = section.runoff;
        row.qcal = TableDocumentNumber(section.qcal, kFlowDecimals);
        if (areas_[r] == "0") {
            // No area drains to it yet: no flow, and no Zmid.
            row.zmid = {"—", ""};
            row.qr = PlainDocumentNumber("0");
            return true;
        }
        // These are the figures a reader has: the written sums and tr, not the program's values.
        // Dividing by F is possible because a row with no area has returned above.
        const double F = Read(areas_[r]), quotient = Read(products_[r]) / F, tr = Read(row.tr);
        const double exponent = own.n * kDurationExpFactor - kDurationExpOffset;
        for (int dz = 2; dz <= kMostDecimals; ++dz) {
            row.zmid = RoundedDocumentNumber(own.Zmid, dz);
            // The written Zmid must be the rounding of two values: the program's own and the
            // quotient of the written sums. The second is held clear of a tie in each pass, as it
            // is the division a reader does.
            const bool zmidChecks = RoundsToWritten(own.Zmid, dz, row.zmid, strict) && RoundsToWritten(quotient, dz, row.zmid, true);
            if (zmidChecks || !checked) {
                for (int dq = 2; dq <= kMostDecimals; ++dq) {
                    row.qr = RoundedDocumentNumber(own.qr, dq);
                    // The flow worked from the written A, Zmid, F and tr. Its rounding must give
                    // the same qr as the program's value does, so a Zmid with too few decimals
                    // fails here and the outer loop adds one.
                    const double byHand = std::pow(A, kAExponent) * Read(row.zmid) * F / std::pow(tr, exponent);
                    RunoffResults fromWritten = own;
                    fromWritten.qr = Read(row.qr);
                    // Four conditions on one qr: it rounds the program's value, it rounds the flow
                    // worked by hand, it gives this row's qcal, and it gives the flows of the
                    // sections that take it as their largest. The second uses the decimals that
                    // stand in the text, which can be fewer than dq.
                    const bool flowChecks =
                        RoundsToWritten(own.qr, dq, row.qr, strict) &&
                        RoundsToWritten(byHand, WrittenDecimals(row.qr.plain), row.qr, strict) &&
                        RoundsToWritten(DesignFlowOf(fromWritten, rows_[r].slope), kFlowDecimals, row.qcal, true) &&
                        TakenRight(r, own, fromWritten);
                    if (flowChecks) return true;
                    // An unchecked pass takes qr at the most decimals when none before it passed,
                    // so the row still has a flow to show.
                    if (!checked && dq == kMostDecimals) return true;
                    // The written qr is already the exact value, so further decimals change
                    // nothing; another Zmid may still help.
                    if (Read(row.qr) == own.qr) break;
                }
            }
            // With Zmid written exactly, further decimals would repeat the same trials, so a
            // checked pass gives up on these decimals of A and the times.
            if (Read(row.zmid) == own.Zmid && checked) break;
        }
        return false;
    }

    // References, not copies: the inputs, rows and result must outlive this object, as they do
    // within WriteCollector. A_ is declared ahead of the members that the constructor's body works
    // out from it.
    const CollectorInputs& in_;
    const std::vector<Section>& rows_;
    const CollectorResult& result_;
    double A_;
    // Indexed by the kind's number less one. Kinds with no area in the sheet keep an empty number,
    // so Z is to be asked for the listed parts.
    std::array<DocumentNumber, kMixPartCount> z_;
    // Infinite until a roof or asphalt kind is met, so that Try's test of the written A passes in
    // a collector without one.
    ZmidBand band_{-INFINITY, INFINITY, 0.0};
    std::vector<std::string> own_, areas_, products_;
    // For each row, the slope classes of the other sections that take its qr as their largest;
    // empty for a row whose qr is not passed on.
    std::vector<std::vector<SlopeClass>> takenOn_;
};

Markup Sym(const char* letter, const char* index = "") { return Markup().Symbol(letter, index); }

// «Таблица 2 — Площади стока», as a note numbers its tables.
std::string TableCaption(int number, const char* words) { return "Таблица " + std::to_string(number) + " — " + words; }

// A line of words or symbols alone: the fields that hold a number in other lines stay empty.
WrittenLine FormulaLine(Markup formula) { return {std::move(formula), "", "", ""}; }

// The general formulas, ending with the line on working from written values. WriteCollector puts
// the pipes' and levels' formulas just before the last line, so that line must stay last here.
std::vector<WrittenLine> Formulas() {
    const Markup tp = Sym("t", "p"), tr = SymbolOf(kDuration), F = SymbolOf(kArea), Zmid = SymbolOf(kSurfaceCoefficient);
    const Markup beta = SymbolOf(kBeta), qr = SymbolOf(kFlow), qcal = SymbolOf(kDesignFlow);
    return {
        FormulaLine(Markup(tp).Text(" = 0,017 · ").Append(Sym("l", "p")).Text(" / ").Append(Sym("v", "p"))
                        .Text(" — время протекания по трубам участка, мин (").Append(Sym("l", "p")).Text(" — длина участка, м; ")
                        .Append(Sym("v", "p")).Text(" — скорость течения в трубах участка, м/с)")),
        FormulaLine(Markup(tr).Text(" = ").Append(SymbolOf(kConcentration)).Text(" + ").Append(SymbolOf(kGutterTime))
                        .Text(" + Σ").Append(tp).Text(" — в конце участка: к наибольшему ").Append(tr)
                        .Text(" впадающих в него участков (в начале коллектора — к ").Append(SymbolOf(kConcentration))
                        .Text(" + ").Append(SymbolOf(kGutterTime)).Text(", у головного участка со своим временем — к его собственным) прибавляется его ")
                        .Append(tp)),
        FormulaLine(Markup(F).Text(" = Σ").Append(Sym("F", "i")).Text(", ").Append(MixZmidSymbols())
                        .Text(" — по площади участка и всех участков выше него")),
        FormulaLine(FormulaSymbols(Formula::Flow)),
        FormulaLine(Markup(qcal).Text(" = ").Append(beta).Text(" · ").Append(qr).Text(" при уклоне местности < 0,01; ")
                        .Append(beta).Text(" · ").Append(qr).Text(" · 1,15 при 0,01–0,03; ").Append(qr)
                        .Text(" при > 0,03 — от собственного ").Append(qr).Text(" участка")),
        FormulaLine(Markup(qr).Text(" наиб. — наибольший ").Append(qr).Text(" участка и участков выше него: расчетной принимается "
                                                                            "та часть площади, которая дает наибольший расход")),
        FormulaLine(Markup(qcal).Text(" прин. — ").Append(qcal).Text(" от ").Append(qr)
                        .Text(" наиб. по уклону местности участка, но не меньше ").Append(qcal).Text(" прин. впадающих участков")),
        FormulaLine(Markup(kWorkedAsWrittenLine)),
    };
}

// The pipe, full: Chézy's formula with Pavlovsky's coefficient, and how
// its diameter is chosen.
const std::vector<WrittenLine>& PipeFormulas() {
    // Built once and returned by reference. The caller takes begin() and end() from two separate
    // calls, which is right only because both give the same vector.
    static const std::vector<WrittenLine> lines = [] {
        const Markup v = Sym("v"), Q = Sym("Q"), C = Sym("C"), R = Sym("R"), i = Sym("i"), n = Sym("n"), d = Sym("d"), y = Sym("y");
        return std::vector<WrittenLine>{
            FormulaLine(Markup(v).Text(" = ").Append(C).Text(" · √(").Append(R).Text(" · ").Append(i).Text("), ").Append(Q)
                            .Text(" = ω · ").Append(v).Text(", ω = π · ").Append(d).Text("² / 4, ").Append(R).Text(" = ").Append(d)
                            .Text(" / 4 — скорость и расход трубы полным сечением (формула Шези; ").Append(d).Text(" в м, ")
                            .Append(Q).Text(" в таблице — в л/с)")),
            FormulaLine(Markup(C).Text(" = ").Append(R).Power(y).Text(" / ").Append(n).Text(", ").Append(y)
                            .Text(" = 2,5 · √").Append(n).Text(" − 0,13 − 0,75 · √").Append(R).Text(" · (√").Append(n)
                            .Text(" − 0,10) — коэффициент Шези по Н. Н. Павловскому")),
            FormulaLine(Markup(d).Text(" — наименьший из ряда 200…2000 мм, не меньше ").Append(Sym("d", "min"))
                            .Text(" и диаметров впадающих участков, при котором ").Append(Q).Text(" ≥ ")
                            .Append(SymbolOf(kDesignFlow)).Text(" прин.; ").Append(Sym("v", "p")).Text(" для ")
                            .Append(Sym("t", "p")).Text(" — скорость ").Append(v).Text(" выбранной трубы, поэтому диаметр и расход "
                                                                                        "подбираются вместе")),
        };
    }();
    return lines;
}

// A level, a depth or a slope as the profile writes it, a typeset minus
// before a value below 0.
DocumentNumber LevelNumber(double value, int decimals) {
    // The sign is changed in the text alone, while the plain digits keep the ordinary hyphen, so
    // the number can still be read back. An empty text is left as it is.
    DocumentNumber number = TableDocumentNumber(value, decimals);
    if (!number.text.empty() && number.text[0] == '-') number.text.replace(0, 1, kMinusSign);
    return number;
}

// A ground level as typed, at least to 0,01 m.
DocumentNumber GroundNumber(double value) {
    // A level of 101,5 is written 101,50, and 101,125 keeps its three decimals: a typed figure is
    // filled up to two decimals but not cut.
    const DocumentNumber exact = ExactDocumentNumber(value);
    return LevelNumber(value, std::max(2, WrittenDecimals(exact.plain)));
}

// A drop's height, to 0,01 m.
std::string DropText(double drop) { return TableDocumentNumber(drop, kLevelDecimals).text; }

// How the slopes are proposed where none is typed: the rule chosen, and why
// the least depth's is taken where the other needs Hmax.
Markup SlopesRuleLine(const CollectorInputs& in) {
    const Markup i = Sym("i"), vmin = Sym("v", "min"), vmax = Sym("v", "max"), Hmax = Sym("H", "max");
    // The words must describe the rule that is really applied, so the choice is made by
    // SlopesWithinHmax() and not by in.slopes alone.
    if (in.SlopesWithinHmax()) {
        return Markup(kWithinHmaxSlopesWords).Text(": для каждого диаметра ряда по очереди — ").Append(i)
            .Text(", ближайший к уклону земли, не меньше ").Append(i).Text(" при ").Append(vmin)
            .Text(" и наименьшего уклона, при котором труба пропускает свой расход, и не круче ").Append(i).Text(" при ").Append(vmax)
            .Text(" (округлен вниз до 0,0001); принят первый диаметр, труба которого приходит в нижний колодец не глубже ").Append(Hmax)
            .Text("; где такого нет — труба по наименьшей глубине, с отметкой");
    }
    Markup line = Markup(kLeastDepthSlopesWords).Text(": ").Append(i).Text(" — больший из уклона земли и ").Append(i).Text(" при ")
                      .Append(vmin).Text(", и для каждого диаметра ряда по очереди — свой");
    // The rule was chosen but has no Hmax to work with, so the least depth's rule is described and
    // the line says why.
    if (in.slopes == SlopeRule::SmallestWithinHmax) line.Text(" (выбрано правило «наименьший диаметр в пределах Hmax», но Hmax не задана)");
    return line;
}

// What the levels' note of a row says: how its start is laid, and what is wrong.
// (Never a hyphenated word, which a reader takes for a section's name.)
// The hydraulic table writes Hmin by hпр and the drop in columns of their
// own, and its note leaves them out: both notes, made in one pass.
struct LevelNotes {
    // full goes into the level table's note. besideColumns leaves out what the hydraulic table
    // shows as numbers, but keeps a mark for a drop well, which a height in a column would not
    // tell.
    std::string full, besideColumns;
};
// Builds the note's parts in a fixed order: the nodes' levels, how the start is laid, drops,
// missing data, depths out of bounds, cover, wells and the slope class. nodes[r] must hold a value
// where a ground level is flagged as given twice, since its node is named. add writes a part to
// both notes, to writes it to one.
LevelNotes LevelNote(const SectionLevels& levels, const SectionResult& section, const std::vector<Section>& rows,
                     const std::vector<std::optional<SectionNodes>>& nodes, std::size_t r, const DepthRules& depths) {
    LevelNotes notes;
    const auto to = [](std::string& note, const std::string& part) { note += (note.empty() ? "" : "; ") + part; };
    const auto add = [&](const std::string& part) {
        to(notes.full, part);
        to(notes.besideColumns, part);
    };
    if (levels.groundStartTwice) add("отметка земли узла " + nodes[r]->from + " задана дважды, и отметки различаются");
    if (levels.groundEndTwice) add("отметка земли узла " + nodes[r]->to + " задана дважды, и отметки различаются");
    // A start joined to a section above names that section. Failing that, the least depth is given
    // as the reason where the ground sets the start and something flows in; for a head it is the
    // ordinary case and goes unsaid.
    if (levels.joinedTo) add(kJoinedNote + std::string(TrimmedText(rows[*levels.joinedTo].name)));
    else if (levels.startBy == SectionLevels::StartBy::Ground && !section.incoming.empty()) add(kAtLeastDepthNote);
    if (levels.startBy == SectionLevels::StartBy::End) add(kAtLeastDepthAtEndNote);
    // Hmin of its pipe by hпр, which the start is checked by.
    if (levels.invertStart && levels.leastByFreezing && levels.leastDepth) {
        // Said when Hmin was worked out from hпр for this pipe, because it then differs from row
        // to row and stands nowhere among the inputs.
        to(notes.full, "Hmin трубы " + TableDocumentNumber(*levels.leastDepth, kLevelDecimals).text + " м по hпр");
    }
    if (levels.drop) to(notes.full, std::string(levels.dropWell ? kDropWellNote : kDropNote) + DropText(*levels.drop) + " м");
    if (levels.drop && levels.dropWell) to(notes.besideColumns, kDropWellMark);
    if (levels.dropWellBeyondHmax) add("перепадный колодец глубже Hmax: разделите участок промежуточным перепадным колодцем");
    if (levels.hmaxLeastSlope) add("Hmax: принят наименьший уклон");
    // The pipe is sized but has no levels. The causes are asked in turn: no rule for the least
    // depth, then, for a head, no ground level at its start, and otherwise no invert on the pipe
    // above. The first that holds is the one written.
    if (section.pipe && !levels.invertStart) {
        if (!depths.Known()) add("Hmin не задана: отметки лотка не рассчитываются");
        else if (section.incoming.empty()) add("нет отметки земли в начале");
        else add("нет отметки лотка трубы выше");
    }
    if (levels.shallowStart) add("H нач. меньше Hmin");
    if (levels.shallowEnd) add("H кон. меньше Hmin");
    if (levels.deepStart) add("H нач. больше Hmax");
    if (levels.deepEnd) add("H кон. больше Hmax");
    if (levels.outOfGround) add("труба выше земли");
    if (levels.shortCover) add("покрытие над шелыгой меньше 0,7 м");
    if (levels.wellsNeeded > 0) add(WellsNeededText(rows[r].length, levels.wellsNeeded));
    if (levels.classDiffers && levels.groundClass) add(GroundClassText(*levels.groundClass));
    return notes;
}

// A slope as the tables and notes write it: to 0,0001 at least, as far as it was typed.
DocumentNumber SlopeNumber(double slope) {
    // A slope of 0,004 is written 0,0040, while a typed 0,00375 has five decimals and is kept
    // whole. Cutting it would show a slope other than the one the pipe was worked out on.
    const DocumentNumber exact = ExactDocumentNumber(slope);
    return WrittenDecimals(exact.plain) > kProposedSlopeDecimals ? exact : TableDocumentNumber(slope, kProposedSlopeDecimals);
}
std::string SlopeInNote(double slope) { return SlopeNumber(slope).text; }

// Why the next smaller diameter was not taken, so that the chosen one checks
// out as the smallest: «d 250, i 0,0038: Q 48,12 < 53,94 л/с».
std::string SmallerPipeText(const SmallerPipe& smaller) {
    // Both sides of the comparison come from the smaller pipe's own record, not from the chosen
    // pipe's row. Its capacity is written as it stands, in l/s already, unlike full.capacity in
    // the pipe table.
    const std::string d = "d " + std::to_string(smaller.diameter);
    switch (smaller.why) {
    case SmallerPipe::Why::DoesNotCarry:
        return d + ", i " + SlopeInNote(smaller.slope) + ": Q " + TableDocumentNumber(smaller.capacity, kFlowDecimals).text + " < " +
               TableDocumentNumber(smaller.flow, kFlowDecimals).text + " л/с";
    case SmallerPipe::Why::BeyondHmax: return d + ", i " + SlopeInNote(smaller.slope) + ": в конце глубже Hmax";
    case SmallerPipe::Why::NoSlope: return d + ": нет уклона между vmin и vmax";
    case SmallerPipe::Why::BelowLeast: return d + " меньше dmin";
    case SmallerPipe::Why::NarrowerThanAbove: return d + " уже трубы выше";
    }
    return "";
}

// What is wrong with a section's pipe, each a mark, as its row's note says it;
// and why the next smaller diameter is not taken.
std::string PipeNote(const PipeResult& pipe, const PipeRules& rules, bool fixed) {
    // Joins the parts that apply with "; ". The smaller diameter is explained only when some
    // diameter carries the flow, since otherwise the largest is shown and there is no smallest fit
    // to justify. An empty note means that there is nothing to say.
    std::string note;
    const auto add = [&note](const std::string& part) { note += (note.empty() ? "" : "; ") + part; };
    if (fixed) add(kFixedDiameterNote);
    if (pipe.smaller && !pipe.noneEnough) add(SmallerPipeText(*pipe.smaller));
    if (pipe.noneEnough) add("ни один диаметр ряда не пропускает расход: показан наибольший");
    if (pipe.fixedTooSmall) add("заданный d не пропускает расход");
    // Never ending on «участка», after which a reader takes a name as the note's.
    if (pipe.fixedNarrower) add("заданный d меньше диаметра трубы выше");
    if (pipe.tooSlow) add("v меньше " + ExactDocumentNumber(rules.leastVelocity).text + " м/с");
    if (pipe.tooFast) add("v больше " + ExactDocumentNumber(rules.greatestVelocity).text + " м/с");
    return note;
}

}  // namespace

// The rules for levels in words; the inputs matter for the line on slopes alone. For instance,
// with ground at 100 and 99 m, Hmin 1,5 m and a fall of 0,50 m, the start is the smaller of 98,50
// and 98,00. It is laid at 98,00 and ends at 97,50, which is 1,5 m deep. A joining level of 98,30
// would leave a drop of 0,30 m.
std::vector<WrittenLine> LevelFormulas(const CollectorInputs& in) {
    const Markup z1 = Sym("z", "1"), z2 = Sym("z", "2"), lp = Sym("l", "p"), i = Sym("i"), d = Sym("d"), Hmin = Sym("H", "min");
    const Markup vmin = Sym("v", "min"), C = Sym("C"), R = Sym("R");
    return {
        FormulaLine(Markup(z1).Text(", ").Append(z2).Text(" — отметки земли в начале и в конце участка (земля нач., земля кон.), м: "
                                                        "у каждого узла одна, записанная у участка, который из него выходит, и у выпуска")),
        FormulaLine(Markup("уклон земли = (").Append(z1).Text(" − ").Append(z2).Text(") / ").Append(lp)
                        .Text(", округлен вверх до 0,0001; ").Append(i).Text(" при ").Append(vmin).Text(" = ").Append(vmin)
                        .Text("² / (").Append(C).Text("² · ").Append(R).Text(") — наименьший уклон, при котором труба полным сечением "
                                                                          "дает ").Append(vmin)
                        .Text(", округлен вверх до 0,0001")),
        FormulaLine(SlopesRuleLine(in)),
        FormulaLine(Markup(Hmin).Text(" — как задана, для всех диаметров; где не задана, по ").Append(Sym("h", "пр"))
                        .Text(": ").Append(Sym("h", "пр")).Text(" − 0,3 м при ").Append(d).Text(" до 500 мм, ").Append(Sym("h", "пр"))
                        .Text(" − 0,5 м при большем ").Append(d).Text(", но не меньше 0,7 + ").Append(d)
                        .Text(" (0,7 м над шелыгой); покрытие над шелыгой меньше 0,7 м отмечается")),
        FormulaLine(Markup("отметка лотка в начале участка — наименьшая из: отметки соединения по шелыгам (наименьшей из «лоток в конце "
                           "впадающего участка + его ").Append(d).Text(" − ").Append(d).Text(" участка»; у головного ее нет), ")
                        .Append(z1).Text(" − ").Append(Hmin).Text(" и ").Append(z2).Text(" − ").Append(Hmin).Text(" + ").Append(i)
                        .Text(" · ").Append(lp).Text("; в конце участка = отметка в начале − ").Append(i).Text(" · ").Append(lp)
                        .Text(", где ").Append(i).Text(" · ").Append(lp).Text(kFallRoundedWords).Text("; отметки лотка в начале округлены вниз до 0,01 м; где начало ниже отметки соединения, в колодце перепад "
                              "(отметка соединения − лоток в начале, примечание «перепад»), больше ")
                        .Append(Sym("h", "пер")).Text(" — перепадный колодец")),
        FormulaLine(Markup("наибольшее расстояние между колодцами на прямом участке: 50 м при ").Append(d)
                        .Text(" 200–450 мм, 75 м — 500–600, 100 м — 700–900, 150 м — 1000–1400, 200 м — 1500–2000; на более длинном "
                              "участке — ⌈").Append(lp).Text(" / ").Append(Sym("s")).Text("⌉ − 1 промежуточных колодцев")),
        FormulaLine(Markup(Sym("H")).Text(" = отметка земли − отметка лотка — глубина заложения, м")),
    };
}

// The first head is the section's name, so the head of cell c stands at c + 1. A column added here
// must be added at the same place in section_cell and in the cells WriteCollector fills. The list
// ends with the level table's note: the cells from kRadius on have no head here.
std::vector<Markup> SectionHeads() {
    // The code's symbols: lp and vp, the length and velocity of the pipes.
    const Markup tr = SymbolOf(kDuration), F = SymbolOf(kArea), qr = SymbolOf(kFlow), qcal = SymbolOf(kDesignFlow);
    return {Markup("Участок"), Sym("l", "p").Text(", м"), Sym("v", "p").Text(", м/с"), Sym("t", "p").Text(", мин"),
            Markup(tr).Text(" нач., мин"), Markup(tr).Text(" нач. из участка"), Markup(tr).Text(", мин"),
            Markup(F).Text(" участка, га"), Markup(F).Text(" выше, га"), Markup(F).Text(", га"),
            Markup("Σ(").Append(Sym("Z", "i")).Text("·").Append(Sym("F", "i")).Text("), га"), SymbolOf(kSurfaceCoefficient),
            Markup(qr).Text(", л/с"), Markup("K"), Markup("K·").Append(qr).Text(", л/с"), Markup(qr).Text(" наиб., л/с"),
            Markup("Уклон местности"), Markup(qcal).Text(", л/с"),
            Markup(qcal).Text(" прин., л/с"), Markup("Примечание"),
            Sym("i"), Sym("n"), Sym("d").Text(", мм"), Sym("v").Text(", м/с"), Sym("Q").Text(", л/с"),
            Sym("i").Text(" · ").Append(Sym("l", "p")).Text(", м"), Markup("Примечание"),
            Markup("Земля нач., м"), Markup("Земля кон., м"), Markup("Уклон земли"), Sym("i").Text(" при ").Append(Sym("v", "min")),
            Sym("i"), Sym("i").Text(" · ").Append(Sym("l", "p")).Text(", м"), Markup("Лоток нач., м"), Markup("Лоток кон., м"),
            Sym("H").Text(" нач., м"), Sym("H").Text(" кон., м"), Markup("Примечание")};
}

// Listed by themselves and not picked from SectionHeads, so a column added to the present tables
// does not move the old ones.
std::vector<Markup> SectionHeadsOf140() {
    // 1.4.0 named l and v without the code's index, gave Σ(Zi·Fi) no unit, and
    // headed the terrain slope «Уклон», which in a sewer's table is the pipe's.
    return {Markup("Участок"), Sym("l").Text(", м"), Sym("v").Text(", м/с"), Sym("t", "p").Text(", мин"),
            SymbolOf(kDuration).Text(", мин"), SymbolOf(kArea).Text(", га"),
            Markup("Σ(").Append(Sym("Z", "i")).Text("·").Append(Sym("F", "i")).Text(")"), SymbolOf(kSurfaceCoefficient),
            SymbolOf(kFlow).Text(", л/с"), Markup("Уклон"), SymbolOf(kDesignFlow).Text(", л/с"), Markup("Примечание")};
}

// The table gives a half-open range of section_cell, from first up to but not including end. K and
// K·qr leave together when no section has a K other than 1, since K·qr would then repeat qr.
std::vector<std::size_t> SectionTableCells(const SectionSheetTable& table, bool withK) {
    std::vector<std::size_t> cells;
    for (std::size_t c = table.first; c < table.end; ++c) {
        if (withK || (c != section_cell::kK && c != section_cell::kUnevenQr)) cells.push_back(c);
    }
    return cells;
}

// Goes through the same list of cells as the rows do, so heads and cells stay in line whether K is
// shown or not. The name comes first, and the shift by one accounts for it. A cell without a head
// makes at() throw.
std::vector<Markup> SectionTableHeads(const SectionSheetTable& table, bool withK) {
    const std::vector<Markup> all = SectionHeads();
    std::vector<Markup> heads{all.front()};
    for (const std::size_t c : SectionTableCells(table, withK)) heads.push_back(all.at(c + 1));
    return heads;
}

// Written from the same table of points as the program holds, so a changed point changes the words
// too. Points are joined with ", ", each as its K at its area.
std::string UnevenRainLine() {
    std::string points;
    for (const UnevenRainPoint& point : kUnevenRainPoints) {
        points += (points.empty() ? "" : ", ") + TableDocumentNumber(point.K, 2).text + " при " + WholeNumberInGroups(point.area) + " га";
    }
    return "K — коэффициент, учитывающий неравномерность выпадения дождя по площади стока F ≥ " + WholeNumberInGroups(kUnevenRainArea) +
           " га: " + points + "; между точками таблицы принимается значение в меньшей точке (большее K, в запас). K·qr — расход "
           "участка с его учетом; от него берутся qr наиб. и qcal.";
}

const std::vector<WrittenTableRow>& SectionRows(const WrittenCalculation& sheet) { return sheet.sectionCells; }

// Gives nothing for a row past the end, so a caller may ask with an index that the sheet no longer
// has.
std::optional<WrittenTableRow> SectionRow(const WrittenCalculation& sheet, std::size_t row) {
    const std::vector<WrittenTableRow>& rows = SectionRows(sheet);
    if (row >= rows.size()) return std::nullopt;
    return rows[row];
}

// Takes the flow and the note from the row's cells as written, not from a new calculation, so the
// words repeat the collector's sheet. The row must be a full one from sectionCells, because its
// cells are found by section_cell. Only a note that is not empty is added, in parentheses.
std::string SentSectionNote(const WrittenTableRow& row, double A) {
    const std::string& note = row.cells.at(section_cell::kNote).value;
    return "Участок " + row.name.Plain() + " из расчета коллектора: здесь — его расход по tr в конце участка и всей площади "
           "выше него, по точным значениям, без K и без расходов участков выше. Коллектор ведет каждую величину по записанным "
           "(A — " + TableDocumentNumber(A, kRainParameterDecimals).text + ") и принимает для участка qcal прин. — " +
           row.cells.at(section_cell::kQcal).value + " л/с" + (note.empty() ? "" : " (" + note + ")") + ".";
}

// Builds the sheet from top to bottom: inputs, coefficients, formulas, calculation, the sections'
// tables, the areas, the outlets and, in the landscape form, the hydraulic table. Later steps rely
// on what earlier ones gathered, as the tables do on withK. It throws std::invalid_argument when
// tcan faults or no section is calculated; a sheet with some sections calculated is written, and
// the others give their reason.
WrittenCalculation WriteCollector(const CollectorInputs& in, const std::vector<Section>& rows, const CollectorResult& result, SheetForm form) {
    if (result.tcanFault) throw std::invalid_argument("the collector's tcan faults");
    bool any = false;
    for (const SectionResult& section : result.sections) any = any || section.Calculated();
    if (!any) throw std::invalid_argument("no section of the collector is calculated");

    // One list of kinds serves the digits, the table of Zi and the table of areas, so their
    // numbers and columns agree.
    const std::vector<MixPart> parts = PartsTakingPart(rows);
    const CollectorDigits digits(in, rows, result, parts);
    const CollectorDigits::Choice choice = digits.Choose();

    WrittenCalculation calc;
    calc.title = kCollectorSheetTitle;
    calc.method = kMethodLine;
    calc.sections.push_back({kInputsSection,
                             {InputLine(kRainIntensity, in.q20), PlacementLine(in.P), InputLine(kConcentration, in.tcon),
                              InputLine(kGutterLength, in.lcan), InputLine(kGutterVelocity, in.vcan)},
                             std::nullopt});
    // A row's pipe: its slope typed, or proposed where both its nodes' levels are known.
    const auto proposed = [&](std::size_t r) {
        // A slope for a row from its two ground levels, as the result holds them after each node's
        // level is shared among the sections that meet there.
        return SlopeFromLevels(rows[r], result.sections[r].levels.groundStart, result.sections[r].levels.groundEnd);
    };
    std::vector<std::optional<SectionNodes>> nodes(rows.size());
    bool piped = false, levelled = false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Two flags for the whole sheet, set by any one row: they decide which inputs, formulas
        // and columns appear. The parsed names are kept for the level notes, which name a node.
        nodes[r] = ParseSectionName(rows[r].name);
        piped = piped || rows[r].pipeSlope || proposed(r);
        levelled = levelled || rows[r].groundStart || rows[r].groundEnd;
    }
    // The pipes' rules, where a row has a pipe, and the depths, where a row has a level.
    if (piped) {
        // The last section is still that of the inputs at this point, so these lines must be added
        // before another section is pushed.
        std::vector<WrittenLine>& lines = calc.sections.back().lines;
        lines.insert(lines.end(), {InputLine(kPipeRoughness, in.pipes.roughness), InputLine(kLeastDiameter, in.pipes.leastDiameter),
                                   InputLine(kLeastVelocity, in.pipes.leastVelocity), InputLine(kGreatestVelocity, in.pipes.greatestVelocity)});
    }
    if (levelled) {
        std::vector<WrittenLine>& lines = calc.sections.back().lines;
        if (in.depths.least) lines.push_back(InputLine(kLeastDepth, *in.depths.least));
        if (in.depths.greatest) lines.push_back(InputLine(kGreatestDepth, *in.depths.greatest));
        if (in.depths.freezing) lines.push_back(InputLine(kFreezingDepth, *in.depths.freezing));
        // The limit on drops is written just where it differs from the usual one; the optional
        // depths above are written where they are given.
        if (in.depths.greatestDrop != kGreatestPlainDrop) lines.push_back(InputLine(kGreatestDrop, in.depths.greatestDrop));
    }

    const RainExponent rain = RainExponentForP(in.P);
    // RainCoefficientLines takes a whole RunoffResults, of which n and β are filled here; the rest
    // stays zero.
    RunoffResults coefficients{};
    coefficients.n = rain.n;
    coefficients.beta = rain.beta;
    WrittenSection coefficientLines{kCoefficientsSection, RainCoefficientLines(in.P, coefficients), std::nullopt};
    // The kinds' Zi, numbered as the balance's columns.
    WrittenTable kinds{{Markup("Вид поверхности"), Markup("№"), Sym("Z", "i")}, {}};
    // The number beside each kind is its MixPart value. The areas' table later heads its columns
    // with the same number, so gaps are right where a kind is not used: 1 and 4, say, not 1 and 2.
    for (const MixPart part : parts) {
        Markup name(PartName(part));
        if (KindOf(part) == SurfaceKind::RoofOrAsphalt) name.Append(InParentheses(BandCondition(digits.Band())));
        kinds.rows.push_back({std::move(name), {Cell(ExactDocumentNumber(static_cast<int>(part))), Cell(digits.Z(part))}});
    }
    kinds.caption = TableCaption(1, kKindsTable);
    coefficientLines.table = std::move(kinds);
    calc.sections.push_back(std::move(coefficientLines));

    calc.sections.push_back({kFormulasSection, Formulas(), std::nullopt});
    // Inserted before the section's last line, which speaks of all the formulas. The pipes go in
    // first and the levels after them, each time just ahead of that line.
    if (piped) {
        std::vector<WrittenLine>& lines = calc.sections.back().lines;
        lines.insert(lines.end() - 1, PipeFormulas().begin(), PipeFormulas().end());
    }
    if (levelled) {
        std::vector<WrittenLine>& lines = calc.sections.back().lines;
        // Kept in a variable because LevelFormulas returns a new vector on each call: begin() and
        // end() of two calls would belong to different vectors.
        const std::vector<WrittenLine> levels = LevelFormulas(in);
        lines.insert(lines.end() - 1, levels.begin(), levels.end());
    }

    const DocumentNumber n = RainTableNumber(rain.n);
    const Markup numbersOfA = RainParameterSide(PutExact(in.q20), Put(n), PutExact(in.P), PutExact(kMr), PutExact(kGamma));
    // With no gutter path no equation is shown, since there is no length or velocity to work with;
    // the words give the reason for the 0.
    WrittenLine tcan = in.lcan == 0.0
                           ? NumberLine(QuantityName(kGutterTime).Text(" (вода поступает в трубы сразу)"), choice.tcan, kGutterTime.unit)
                           : NumberLine(Equation(Markup(SymbolOf(kGutterTime)).Text(" = 0,021 · ").Append(SymbolOf(kGutterLength))
                                                     .Text(" / ").Append(SymbolOf(kGutterVelocity)),
                                                 Markup("0,021 · ").Append(PutExact(in.lcan)).Text(" / ").Append(PutExact(in.vcan))),
                                        choice.tcan, kGutterTime.unit);
    calc.sections.push_back({kCalculationSection,
                             {NumberLine(Equation(FormulaSymbols(Formula::RainParameter), numbersOfA), choice.A, ""), tcan},
                             std::nullopt});
    // Each head that starts from a time of its own: its tcon, lcan and vcan, and its tcan worked out.
    std::vector<WrittenLine> headTimes;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // headTcan is filled just for a head with its own time that is calculated, so headTime
        // holds a value past this line.
        if (!choice.headTcan[r]) continue;
        const HeadTime& own = *rows[r].headTime;
        Markup label = Markup("Участок " + std::string(TrimmedText(rows[r].name)) + ": ");
        label.Append(SymbolOf(kConcentration)).Text(" = ").Append(PutExact(own.tcon)).Text(" мин, ");
        label.Append(SymbolOf(kGutterLength)).Text(" = ").Append(PutExact(own.lcan)).Text(" м, ");
        label.Append(SymbolOf(kGutterVelocity)).Text(" = ").Append(PutExact(own.vcan)).Text(" м/с; ");
        if (own.lcan == 0.0) {
            label.Append(SymbolOf(kGutterTime)).Text(" (вода поступает в трубы сразу)");
        } else {
            label.Append(Equation(Markup(SymbolOf(kGutterTime)).Text(" = 0,021 · ").Append(SymbolOf(kGutterLength)).Text(" / ").Append(SymbolOf(kGutterVelocity)),
                                  Markup("0,021 · ").Append(PutExact(own.lcan)).Text(" / ").Append(PutExact(own.vcan))));
        }
        headTimes.push_back(NumberLine(std::move(label), *choice.headTcan[r], kGutterTime.unit));
    }
    // A collector whose heads all start from the common time gets no such section, not an empty
    // one.
    if (!headTimes.empty()) calc.sections.push_back({kHeadTimesSection, std::move(headTimes), std::nullopt});

    // The sections, in the rows' order: each row's cells, by section_cell.
    std::vector<WrittenTableRow> sectionRows;
    // Both are gathered while the rows are built and used afterwards: withK decides the columns of
    // the tables, large decides whether the formulas speak of K.
    bool large = false, withK = false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Section& row = rows[r];
        const SectionResult& section = result.sections[r];
        // A value not known is never written as a number. A piped row's vp is its pipe's v, worked out.
        const bool piped = row.pipeSlope || proposed(r), calculated = choice.rows[r].has_value() && section.pipe.has_value() == piped;
        // The flag piped here is the row's own and hides the sheet's. A row counts as calculated
        // when it has numbers and has a pipe result exactly where it should have a pipe. A dash
        // stands for an incomplete row and for a pipe not worked out; a row without a pipe shows
        // its typed velocity even when it is not calculated.
        const WrittenCell velocity = row.incomplete || (piped && !calculated) ? TextCell("—")
                                     : piped ? Cell(TableDocumentNumber(section.pipe->full.velocity, kVelocityDecimals))
                                             : Cell(ExactDocumentNumber(row.velocity));
        WrittenTableRow written{Markup(std::string(TrimmedText(row.name))),
                                {row.incomplete ? TextCell("—") : Cell(ExactDocumentNumber(row.length)), velocity}};
        written.cells.reserve(section_cell::kCount);
        // Its pipe's cells: the typed ones whatever it calculates, the worked ones where it does.
        std::vector<WrittenCell> pipeCells(section_cell::kGroundStart - section_cell::kPipeSlope, TextCell("—"));
        // The positions are i, n, d, v, Q, the fall and the note, in the order of the heads. The
        // last is a note from the start, so it stays empty and not a dash when there is nothing to
        // say.
        pipeCells.back() = NoteCell("");
        if (piped && !row.incomplete) {
            const double n = row.roughness.value_or(in.pipes.roughness);
            // A typed slope as typed, at 0,0001 at least; a proposed one to 0,0001, where the pipe is worked out.
            if (row.pipeSlope) pipeCells[0] = Cell(SlopeNumber(*row.pipeSlope));
            else if (calculated) pipeCells[0] = Cell(LevelNumber(section.pipe->slope, kProposedSlopeDecimals));
            pipeCells[1] = Cell(ExactDocumentNumber(n));
            // A diameter fixed by the user is shown even when the row is not calculated. Where it
            // is, the result's diameter replaces it just below.
            if (row.fixedDiameter) pipeCells[2] = Cell(ExactDocumentNumber(*row.fixedDiameter));
            if (calculated) {
                const PipeResult& pipe = *section.pipe;
                pipeCells[2] = Cell(ExactDocumentNumber(pipe.diameter));
                pipeCells[3] = Cell(TableDocumentNumber(pipe.full.velocity, kVelocityDecimals));
                // The full capacity is in m³/s, and the column is in l/s.
                pipeCells[4] = Cell(TableDocumentNumber(pipe.full.capacity * 1000.0, kFlowDecimals));
                pipeCells[5] = Cell(TableDocumentNumber(pipe.fall, kLevelDecimals));
                pipeCells[6] = NoteCell(PipeNote(pipe, in.pipes, row.fixedDiameter.has_value()));
            } else if (row.fixedDiameter) {
                pipeCells[6] = NoteCell(kFixedDiameterNote);
            }
        }
        // Its levels: the ground as typed or as the node has it, the rest where its pipe is laid.
        const SectionLevels& levels = section.levels;
        std::string columnsLevelNote;
        std::vector<WrittenCell> levelCells(section_cell::kLevelNote + 1 - section_cell::kGroundStart, TextCell("—"));
        levelCells.back() = NoteCell("");
        if (levelled) {
            const auto ground = [](const std::optional<double>& typed, const std::optional<double>& known) {
                return typed ? Cell(GroundNumber(*typed)) : known ? Cell(GroundNumber(*known)) : TextCell("—");
            };
            // The level typed in this row goes before the one known from the node. Where two rows
            // give one node different levels, each keeps its own on the sheet and the note tells
            // of it.
            levelCells[0] = ground(row.groundStart, levels.groundStart);
            levelCells[1] = ground(row.groundEnd, levels.groundEnd);
            if (levels.groundSlope && !row.incomplete) levelCells[2] = Cell(LevelNumber(*levels.groundSlope, kProposedSlopeDecimals));
            if (calculated && levels.leastSlope) levelCells[3] = Cell(LevelNumber(*levels.leastSlope, kProposedSlopeDecimals));
            // The level table repeats the pipe's i and fall from the same cells, so the two tables
            // cannot differ and an invert can be checked within one row.
            levelCells[4] = pipeCells[0];
            levelCells[5] = pipeCells[5];
            if (calculated) {
                // The order must be that of the cells from position 6 on: invert at the start and
                // end, then depth at the start and end. A level that is not known keeps its dash.
                const std::optional<double>* const laid[] = {&levels.invertStart, &levels.invertEnd, &levels.depthStart, &levels.depthEnd};
                for (std::size_t k = 0; k < std::size(laid); ++k) {
                    if (*laid[k]) levelCells[6 + k] = Cell(LevelNumber(**laid[k], kLevelDecimals));
                }
                LevelNotes notes = LevelNote(levels, section, rows, nodes, r, in.depths);
                levelCells.back() = NoteCell(std::move(notes.full));
                columnsLevelNote = std::move(notes.besideColumns);
            } else if (levels.groundStartTwice || levels.groundEndTwice) {
                // An empty result is passed for a row that is not calculated, so the note has no
                // pipe to find levels missing for. It still tells that a node's ground level is
                // given twice.
                levelCells.back() = NoteCell(LevelNote(levels, SectionResult{}, rows, nodes, r, in.depths).full);
                columnsLevelNote = levelCells.back().value;
            }
        }
        // What the hydraulic table adds: the pipe's R, y and C, its Hmin by hпр and the drop at its start.
        std::vector<WrittenCell> noteFormCells(section_cell::kCount - section_cell::kRadius, TextCell("—"));
        // Filled by position: R, y, C, Hmin by hпр and the drop, with the shorter note last. Hmin
        // is shown on the same condition as in the full note, so the column and the words agree.
        if (calculated && piped && !row.incomplete) {
            const FullFlow& full = section.pipe->full;
            noteFormCells[0] = Cell(TableDocumentNumber(full.radius, kRadiusDecimals));
            noteFormCells[1] = Cell(TableDocumentNumber(full.exponent, kExponentDecimals));
            noteFormCells[2] = Cell(TableDocumentNumber(full.chezy, kChezyDecimals));
            if (levels.invertStart && levels.leastByFreezing && levels.leastDepth) {
                noteFormCells[3] = Cell(TableDocumentNumber(*levels.leastDepth, kLevelDecimals));
            }
            if (levels.drop) noteFormCells[4] = Cell(TableDocumentNumber(*levels.drop, kLevelDecimals));
        }
        noteFormCells.back() = NoteCell(columnsLevelNote);
        if (!choice.rows[r]) {
            // Its typed cells, no numbers that disagree with them, and why.
            for (std::size_t c = section_cell::kTp; c < section_cell::kSlope; ++c) written.cells.push_back(TextCell("—"));
            // Together with the dashes above, these four cells bring the row to the same length as
            // a calculated one. The indices of section_cell therefore hold for each row, whatever
            // its state.
            written.cells.insert(written.cells.end(), {TextCell(SlopeText(row.slope)), TextCell("—"), TextCell("—"),
                                                       NoteCell("не рассчитан: " + SectionFaultReason(result, rows, r))});
            written.cells.insert(written.cells.end(), pipeCells.begin(), pipeCells.end());
            written.cells.insert(written.cells.end(), levelCells.begin(), levelCells.end());
            written.cells.insert(written.cells.end(), noteFormCells.begin(), noteFormCells.end());
            sectionRows.push_back(std::move(written));
            continue;
        }
        // Holds a value here, because a row without numbers has been written and left by the
        // continue above.
        const RowNumbers& numbers = *choice.rows[r];
        const DocumentNumber F = PlainDocumentNumber(digits.AreaOf(r)), products = PlainDocumentNumber(digits.ProductsOf(r));
        // The largest flow is shown as the other row writes it after K, so it can be found there
        // digit for digit. A dash means that no other row is named.
        const WrittenCell largestQr = section.qrFrom ? Cell(choice.rows[*section.qrFrom]->unevenQr) : TextCell("—");
        const WrittenCell trFrom = section.trFrom ? TextCell(std::string(TrimmedText(rows[*section.trFrom].name))) : TextCell("—");
        std::string above = "0";
        // Adds the whole areas of the incoming sections, which already hold those further up. A
        // row can then be checked across: 1,2 of its own and 3,4 above give 4,6.
        for (const std::size_t up : section.incoming) above = AddPlainDecimals(above, digits.AreaOf(up));
        const WrittenCell upstream = section.incoming.empty() ? TextCell("—") : Cell(PlainDocumentNumber(above));
        // One section with K other than 1 brings the columns of K into the tables for all rows.
        withK = withK || section.K != 1.0;
        // The order must follow section_cell exactly, as these cells are later found by index and
        // headed by position.
        written.cells.insert(written.cells.end(),
                             {Cell(numbers.tp), Cell(numbers.trStart), trFrom, Cell(numbers.tr), Cell(PlainDocumentNumber(digits.OwnAreaOf(r))),
                              upstream, Cell(F), Cell(products), Cell(numbers.zmid), Cell(numbers.qr),
                              Cell(TableDocumentNumber(section.K, 2)), Cell(numbers.unevenQr), largestQr,
                              TextCell(SlopeText(row.slope)), Cell(numbers.qcal), Cell(numbers.accepted)});
        std::string note;
        const auto add = [&note](const std::string& part) { note += (note.empty() ? "" : "; ") + part; };
        if (section.qrFrom) add(kLargestQrNote + std::string(TrimmedText(rows[*section.qrFrom].name)));
        if (section.takenFrom) add(kTakenNote + std::string(TrimmedText(rows[*section.takenFrom].name)));
        // A section with a large area mentions K even when it is switched off, so a reader knows
        // that it was left out and not forgotten. The flag brings in the line on K at the end.
        if (section.F >= kUnevenRainArea) {
            large = true;
            add("F ≥ " + WholeNumberInGroups(kUnevenRainArea) + " га: K " + (in.unevenRain ? "= " + TableDocumentNumber(section.K, 2).text : "не применен"));
        }
        written.cells.push_back(NoteCell(note));
        written.cells.insert(written.cells.end(), pipeCells.begin(), pipeCells.end());
        written.cells.insert(written.cells.end(), levelCells.begin(), levelCells.end());
        written.cells.insert(written.cells.end(), noteFormCells.begin(), noteFormCells.end());
        sectionRows.push_back(std::move(written));
    }
    // A sheet without pipes or levels has no such cells: none, rather than dashes.
    for (WrittenTableRow& row : sectionRows) {
        // Overwrites the dashes with empty cells over a half-open range, keeping the row's length
        // so that indices do not move. R, y and C go with the pipes; Hmin, the drop and the
        // shorter note go with the levels.
        const auto blank = [&row](std::size_t from, std::size_t to) { std::fill(row.cells.begin() + from, row.cells.begin() + to, WrittenCell{}); };
        if (!piped) blank(section_cell::kPipeSlope, section_cell::kGroundStart);
        if (!piped) blank(section_cell::kRadius, section_cell::kChezy + 1);
        if (!levelled) blank(section_cell::kGroundStart, section_cell::kLevelNote + 1);
        if (!levelled) blank(section_cell::kPipeLeastDepth, section_cell::kCount);
    }
    // In three tables of the same rows, each within a portrait page, and the pipes' where a row has one;
    // or one hydraulic table on landscape pages, the sheet's last.
    int tableNumber = 1;  // the kinds' Zi are table 1
    // Left empty for the hydraulic form, so that the loop below writes nothing and the numbering
    // goes on from the kinds' table. With portrait tables, pipes and levels, the sections take
    // tables 2 to 6 and the areas 7; in the hydraulic form the areas are table 2 and the hydraulic
    // table is 3.
    std::vector<const SectionSheetTable*> tables;
    if (form == SheetForm::PortraitTables) {
        tables = {&kSectionTables[0], &kSectionTables[1], &kSectionTables[2]};
        if (piped) tables.push_back(&kPipeTable);
        if (levelled) tables.push_back(&kLevelTable);
    }
    for (const SectionSheetTable* const table : tables) {
        const SectionSheetTable& part = *table;
        WrittenTable written{SectionTableHeads(part, withK), {}, TableCaption(++tableNumber, part.caption)};
        // The same list that gave the heads picks the cells of each row; at() throws if a row is
        // shorter than its table needs.
        const std::vector<std::size_t> cells = SectionTableCells(part, withK);
        for (const WrittenTableRow& row : sectionRows) {
            WrittenTableRow cellsOfRow{row.name, {}};
            for (const std::size_t c : cells) cellsOfRow.cells.push_back(row.cells.at(c));
            written.rows.push_back(std::move(cellsOfRow));
        }
        // The first table, known by its address, carries the title of the sections. The others
        // have none and so continue under it.
        calc.sections.push_back({&part == &kSectionTables[0] ? kSectionsSection : "", {}, std::move(written)});
    }

    // Each section's own areas, and the sums of the collector.
    // Each kind headed by its short name, with its number in the table of Zi: «Газоны (F1), га».
    WrittenTable balance{{Markup("Участок")}, {}};
    for (const MixPart part : parts) {
        balance.heads.push_back(Markup(PartColumnHead(part) + " (").Append(Sym("F", std::to_string(static_cast<int>(part)).c_str())).Text("), га"));
    }
    balance.heads.push_back(Markup("Всего, га"));
    // Kept as decimal strings like the sections' areas, one sum for each column, so the total row
    // is exact however many rows there are.
    std::vector<std::string> sums(parts.size(), "0");
    std::string total = "0";
    for (const Section& row : rows) {
        WrittenTableRow written{Markup(std::string(TrimmedText(row.name))), {}};
        std::string own = "0";
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const double area = row.area.AreaOf(parts[p]);
            // A dash for none, as a balance writes it: every row has a cell in every column.
            if (area == 0.0) {
                written.cells.push_back(TextCell("—"));
                continue;
            }
            const DocumentNumber number = ExactDocumentNumber(area);
            written.cells.push_back(Cell(number));
            own = AddPlainDecimals(own, number.plain);
            sums[p] = AddPlainDecimals(sums[p], number.plain);
        }
        // Each row's typed areas count here, calculated or not. The total can therefore be larger
        // than the F of the collector's last section, when some row is not calculated.
        total = AddPlainDecimals(total, own);
        written.cells.push_back(Cell(PlainDocumentNumber(own)));
        balance.rows.push_back(std::move(written));
    }
    // One cell for each kind in the order of the columns, then the total, so this row has as many
    // cells as those above it.
    WrittenTableRow sumsRow{Markup(kMixTotalRow), {}};
    for (const std::string& sum : sums) sumsRow.cells.push_back(Cell(PlainDocumentNumber(sum)));
    sumsRow.cells.push_back(Cell(PlainDocumentNumber(total)));
    balance.rows.push_back(std::move(sumsRow));
    balance.caption = TableCaption(++tableNumber, kBalanceSection);
    // In the hydraulic table's form, the first table of the sections.
    calc.sections.push_back({form == SheetForm::PortraitTables ? "" : kSectionsSection, {}, std::move(balance)});

    // More than one outlet well: each section ending at one named, with the area it drains and the flow it takes, as its row has them.
    if (const std::vector<std::size_t> outlets = OutletsOf(rows, result); OutletWells(rows, outlets).size() > 1) {
        std::vector<WrittenLine> lines;
        for (const std::size_t r : outlets) {
            const RowNumbers& numbers = *choice.rows[r];
            Markup line("Выпуск " + std::string(TrimmedText(rows[r].name)) + ": ");
            line.Append(SymbolOf(kArea)).Text(" = " + PlainDocumentNumber(digits.AreaOf(r)).text + " га, ").Append(SymbolOf(kDesignFlow))
                .Text(" прин. = " + numbers.accepted.text + " л/с");
            lines.push_back(FormulaLine(std::move(line)));
        }
        calc.sections.push_back({kOutletsSection, std::move(lines), std::nullopt});
    }

    if (form != SheetForm::PortraitTables) {
        bool ownRoughness = false, byFreezing = false;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // A row's own roughness is counted where its pipe was worked out, and Hmin by hпр
            // where the pipe was laid, so an input that led to no figure does not set either flag.
            ownRoughness = ownRoughness || (rows[r].roughness && result.sections[r].pipe);
            byFreezing = byFreezing || (result.sections[r].levels.leastByFreezing && result.sections[r].levels.invertStart);
        }
        // Reads sectionRows, so it must come before they are moved into the sheet at the end.
        calc.sections.push_back({"", {}, HydraulicTable(sectionRows, {withK, ownRoughness, piped, levelled, byFreezing}, form, ++tableNumber)});
    }

    // K, where a section drains 500 ha or more: how it is taken, or that it is not.
    if (large) {
        // Added last because the rows had to be worked out first to know whether any area is
        // large. The formulas are found by their title, as many sections have been pushed since
        // then.
        for (WrittenSection& section : calc.sections) {
            if (section.title == kFormulasSection) section.lines.push_back(FormulaLine(Markup(in.unevenRain ? UnevenRainLine() : kUnevenRainOffLine)));
        }
    }
    calc.producedBy = ProducedByLine();
    // The full rows stay with the sheet, with the cells that no printed table shows; SectionRow
    // and SentSectionNote read them from there.
    calc.sectionCells = std::move(sectionRows);
    return calc;
}

}  // namespace stormflow
