#include "text/sheet_reader.h"

#include "text/captions.h"
#include "text/formula_text.h"
#include "text/pasted_text.h"
#include "text/result_report.h"
#include "text/sheet_words.h"
#include "text/mix_area_limit.h"
#include "text/surface_mix_text.h"
#include "text/written_calculation.h"

namespace stormflow {

namespace {

// The lines of a sheet, in its order, each found by how it starts.
enum class Line {
    Title, Inputs, Q20, P, Tr, F, Surface, Coefficients, N, Beta, Gamma, Mr, Zmid, MixZmid, Calculation, A, Flow,
    DesignFlow, Results, Row1, Row2, Row3, Row4, Row5, Note, ProducedBy
};

struct Anchor {
    Line line;
    std::string start;  // how the line starts, in the sheet's plain form
    std::string name;   // how a message names it
    bool required;
};

std::string Named(const Quantity& q) { return SymbolOf(q).Plain() + " — "; }

std::vector<Anchor> SheetAnchors() {
    std::vector<Anchor> anchors{
        {Line::Title, kSheetTitle, kSheetTitle, true},
        {Line::Inputs, kInputsSection, kInputsSection, false},
        {Line::Q20, Named(kRainIntensity), QuantityName(kRainIntensity).Plain(), true},
        {Line::P, Named(kPlacement), QuantityName(kPlacement).Plain(), true},
        {Line::Tr, Named(kDuration), QuantityName(kDuration).Plain(), true},
        {Line::F, Named(kArea), QuantityName(kArea).Plain(), true},
        // 1.1.0's HTML wrote the surface in a cell of its own, without a colon.
        {Line::Surface, kSurfaceLabel, kSurfaceLabel, true},
        {Line::Coefficients, kCoefficientsSection, kCoefficientsSection, false},
        {Line::N, Named(kExponent), QuantityName(kExponent).Plain(), false},
        {Line::Beta, Named(kBeta), QuantityName(kBeta).Plain(), false},
        {Line::Gamma, Named(kGammaExponent), QuantityName(kGammaExponent).Plain(), false},
        {Line::Mr, Named(kMrParameter), QuantityName(kMrParameter).Plain(), false},
        {Line::Zmid, Named(kSurfaceCoefficient), QuantityName(kSurfaceCoefficient).Plain(), false},
        {Line::MixZmid, MixZmidSymbols().Plain(), MixZmidSymbols().Plain(), false},
        {Line::Calculation, kCalculationSection, kCalculationSection, false},
        {Line::A, SymbolOf(kRainParameter).Plain() + " = " + SymbolOf(kRainIntensity).Plain(), "A", false},
        {Line::Flow, SymbolOf(kFlow).Plain() + " = " + SymbolOf(kSurfaceCoefficient).Plain(), "qr", false},
        {Line::DesignFlow, SymbolOf(kDesignFlow).Plain() + " = " + SymbolOf(kBeta).Plain(), "qcal", false},
        {Line::Results, kResultsSection, kResultsSection, false},
    };
    for (int row = 1; row <= kResultRowCount; ++row) {
        anchors.push_back({static_cast<Line>(static_cast<int>(Line::Row1) + row - 1),
                           std::string(ResultRowTexts(row).name) + ":", ResultRowTexts(row).name, false});
    }
    anchors.push_back({Line::Note, kNoteStart, kNoteStart, false});
    anchors.push_back({Line::ProducedBy, "Расчет выполнен программой", "", false});
    return anchors;
}

// The units a line's value may end in.
// The word of the one row of roofs and asphalt, in sheets of 1.3.0 and
// before, that the roofs' own row never has.
constexpr std::string_view kJoinedRoofsWord = "асфальтобетонные";

const char* const kUnits[] = {"л/(с·га)", "л/с", "м³", "мин", "га", "года", "год", "лет", "годы"};

// The value at the end of a line: its last word, past its unit.
struct LineValue {
    std::optional<std::string> number;  // with a full stop
    std::string unit;
};

LineValue ValueAtEnd(std::string_view segment) {
    std::vector<std::string_view> words = Words(segment);
    LineValue value;
    if (!words.empty()) {
        for (const char* unit : kUnits) {
            if (words.back() == unit) {
                value.unit = unit;
                words.pop_back();
                break;
            }
        }
    }
    if (!words.empty() && words.back() == "=") words.pop_back();
    if (!words.empty() && IsWrittenNumber(words.back())) value.number = WithFullStop(std::string(words.back()));
    return value;
}

// The first number of a coefficient's line: «n — показатель степени (P ≥ 1)
// = 0,71». The condition that chose it holds no number of its own: its
// bounds stand against its parentheses («(600», «700)», «1)»). A
// coefficient line of an older sheet that this reader does not know the
// start of then ends up in the line before, after that line's number.
LineValue FirstValue(std::string_view segment) {
    LineValue value;
    for (const std::string_view word : Words(segment)) {
        if (IsWrittenNumber(word)) {
            value.number = WithFullStop(std::string(word));
            break;
        }
    }
    return value;
}

// A found line: where its words start and end in the flat text.
struct Found {
    std::size_t start = std::string::npos, end = std::string::npos;
    bool found() const { return start != std::string::npos; }
};

class Reader {
public:
    explicit Reader(std::string flat) : flat_(std::move(flat)), anchors_(SheetAnchors()) {}

    SheetReading Read() {
        FindLines();
        for (const Anchor& anchor : anchors_) {
            if (!anchor.required || At(anchor.line).found()) continue;
            if (anchor.line == Line::Title || !At(Line::Title).found()) return {std::nullopt, kNoSheetReason};
            return {std::nullopt, "В расчете нет строки «" + anchor.name + "»"};
        }
        PastedSheet sheet;
        const Line inputs[] = {Line::Q20, Line::P, Line::Tr, Line::F};
        for (int i = 0; i < 4; ++i) {
            const LineValue value = ValueAtEnd(Segment(inputs[i]));
            if (!value.number) return NoNumber(inputs[i]);
            sheet.inputTexts[static_cast<std::size_t>(i)] = *value.number;
        }
        if (std::string reason = ReadSurface(sheet); !reason.empty()) return {std::nullopt, reason};
        if (std::string reason = ReadValues(sheet); !reason.empty()) return {std::nullopt, reason};
        return {std::move(sheet), ""};
    }

private:
    const Found& At(Line line) const { return found_[static_cast<std::size_t>(line)]; }
    const Anchor& AnchorOf(Line line) const {
        for (const Anchor& anchor : anchors_) {
            if (anchor.line == line) return anchor;
        }
        return anchors_.front();
    }

    // Each line in the sheet's order, after the one before it.
    void FindLines() {
        found_.assign(anchors_.size(), {});
        std::size_t from = 0;
        for (const Anchor& anchor : anchors_) {
            const std::size_t at = flat_.find(anchor.start, from);
            if (at == std::string::npos) continue;
            found_[static_cast<std::size_t>(anchor.line)] = {at, at + anchor.start.size()};
            from = at + anchor.start.size();
        }
    }

    // A line's words after its start, up to the next line found.
    std::string_view Segment(Line line) const {
        const Found& here = At(line);
        std::size_t end = flat_.size();
        for (std::size_t i = static_cast<std::size_t>(line) + 1; i < found_.size(); ++i) {
            if (found_[i].found()) {
                end = found_[i].start;
                break;
            }
        }
        return std::string_view(flat_).substr(here.end, end > here.end ? end - here.end : 0);
    }

    SheetReading NoNumber(Line line) const { return {std::nullopt, "В строке «" + AnchorOf(line).name + "» нет числа"}; }

    std::string ReadSurface(PastedSheet& sheet) const {
        std::string_view segment = Segment(Line::Surface);
        if (!segment.empty() && segment.front() == ':') segment.remove_prefix(1);
        const std::vector<std::string_view> words = Words(segment);
        std::string text;
        for (const std::string_view word : words) text += (text.empty() ? "" : " ") + std::string(word);
        for (int k = 1; k <= kSurfaceKindCount; ++k) {
            // As the code names it, or (sheets of 1.4.0 and before) as the window's option does.
            if (text == SurfaceName(static_cast<SurfaceKind>(k)) || text == OptionSurfaceName(static_cast<SurfaceKind>(k))) {
                sheet.surface = static_cast<SurfaceKind>(k);
                return "";
            }
        }
        if (text.rfind(kMixSurface, 0) != 0) return "В строке «Поверхность» нет вида поверхности";
        return ReadMixTable(words, sheet);
    }

    // The kinds' table: each row starts with its part's first word and has
    // Fi, Zi and Zi·Fi; the sums row has F and Σ(Zi·Fi). The roofs' band
    // gives no numbers: its bounds stand against its parentheses. Sheets of
    // 1.3.0 and before write roofs and asphalt in one row, which starts as
    // the roofs' row does and goes on "асфальтобетонные покрытия дорог".
    std::string ReadMixTable(const std::vector<std::string_view>& words, PastedSheet& sheet) const {
        SurfaceMix mix;
        int current = -1;  // part 1..8, 0 for the sums, -1 before the first row
        std::vector<std::string> numbers;
        std::vector<std::pair<int, std::vector<std::string>>> rows;
        for (const std::string_view word : words) {
            for (int k = 0; k <= kMixPartCount; ++k) {
                const std::string name = k == 0 ? kMixTotalRow : PartName(static_cast<MixPart>(k));
                // A part that is a kind alone may be written as the window's option names it (1.4.0 and before).
                const auto part = static_cast<MixPart>(k);
                const std::string earlier = k == 0 || PartOf(KindOf(part)) != part ? name : OptionSurfaceName(KindOf(part));
                const auto first = [](const std::string& words) { return std::string_view(words).substr(0, words.find(' ')); };
                if (word != first(name) && word != first(earlier)) continue;
                if (current >= 0) rows.push_back({current, numbers});
                current = k;
                numbers.clear();
            }
            if (current == static_cast<int>(MixPart::Roofs) && word == kJoinedRoofsWord) {
                sheet.roofsWithAsphalt = true;
            }
            if (current >= 0 && IsWrittenNumber(word)) numbers.push_back(WithFullStop(std::string(word)));
        }
        if (current >= 0) rows.push_back({current, numbers});
        bool sums = false;
        for (const auto& [row, cells] : rows) {
            if (row == 0) {
                if (cells.size() != 2) return "В таблице видов поверхности нет сумм";
                sheet.values.push_back({"ΣFi", cells[0], "га", SheetValueKind::Result, SheetValue::Of::AreaSum});
                sheet.values.push_back({"Σ(Zi·Fi)", cells[1], "", SheetValueKind::Result, SheetValue::Of::ProductSum});
                sums = true;
                continue;
            }
            const auto part = static_cast<MixPart>(row);
            const std::string name = PartName(part);
            if (cells.size() != 3) return "В таблице видов поверхности нет чисел в строке «" + name + "»";
            // Read as the dialog's boxes read an area.
            const AreaEntry area = ReadMixArea(cells[0]);
            if (!area.area || !(*area.area > 0.0)) return "В таблице видов поверхности нет площади «" + name + "»";
            mix.SetArea(part, *area.area);
            // The roofs' Zi follows from A, and so from q20 and P: worked out, not a coefficient of a table.
            const bool roofKind = KindOf(part) == SurfaceKind::RoofOrAsphalt;
            const SheetValueKind zKind = roofKind ? SheetValueKind::Result : SheetValueKind::Coefficient;
            SheetValue z{"Zi (" + name + ")", cells[1], "", zKind, SheetValue::Of::KindZ};
            z.part = part;
            SheetValue product{"Zi·Fi (" + name + ")", cells[2], "", SheetValueKind::Result, SheetValue::Of::KindProduct};
            product.part = part;
            sheet.values.push_back(z);
            sheet.values.push_back(product);
        }
        if (MixPartCount(mix) < 2) return "В расчете нет таблицы видов поверхности";
        if (!sums) return "В таблице видов поверхности нет сумм";
        // As the dialog would refuse it.
        if (std::optional<std::string> refusal = MixAreaRefusal(mix)) return "В таблице видов поверхности: " + *refusal;
        sheet.mix = mix;
        return "";
    }

    // Every value the sheet writes after its inputs; a line found without
    // its number is named.
    std::string ReadValues(PastedSheet& sheet) const {
        using Of = SheetValue::Of;
        struct Wanted {
            Line line;
            Of of;
            int row;
            SheetValueKind kind;
            std::string name;
        };
        std::vector<Wanted> wanted{
            {Line::N, Of::N, 0, SheetValueKind::Coefficient, "n"},
            {Line::Beta, Of::Beta, 0, SheetValueKind::Coefficient, "β"},
            {Line::Gamma, Of::Gamma, 0, SheetValueKind::Coefficient, "γ"},
            {Line::Mr, Of::Mr, 0, SheetValueKind::Coefficient, "mr"},
            {Line::Zmid, Of::Zmid, 0, SheetValueKind::Coefficient, "Zmid"},
            {Line::MixZmid, Of::Zmid, 0, SheetValueKind::Result, "Zmid"},
            {Line::A, Of::A, 0, SheetValueKind::Result, "A"},
            {Line::Flow, Of::Flow, 0, SheetValueKind::Result, "qr (формула)"},
            {Line::DesignFlow, Of::DesignFlow, 0, SheetValueKind::Result, "qcal"},
        };
        for (int row = 1; row <= kResultRowCount; ++row) {
            wanted.push_back({static_cast<Line>(static_cast<int>(Line::Row1) + row - 1), Of::ResultRow, row,
                              SheetValueKind::Result, row == 1 ? "qr" : ResultRowTexts(row).name});
        }
        if (sheet.mix) {
            // F of a mix is the sum of its areas, worked out like any other.
            sheet.values.push_back({"F", sheet.inputTexts[3], "га", SheetValueKind::Result, Of::AreaSum});
        }
        for (Wanted& w : wanted) {
            if (!At(w.line).found()) continue;
            const bool coefficient = w.kind == SheetValueKind::Coefficient;
            // Read as a coefficient's line, but the roofs' Zmid follows from A.
            if (w.of == Of::Zmid && !sheet.mix && sheet.surface == SurfaceKind::RoofOrAsphalt) w.kind = SheetValueKind::Result;
            const LineValue value = coefficient ? FirstValue(Segment(w.line)) : ValueAtEnd(Segment(w.line));
            if (!value.number) return NoNumber(w.line).reason;
            SheetValue v{w.name, *value.number, value.unit, w.kind, w.of};
            v.row = w.row;
            sheet.values.push_back(v);
        }
        return "";
    }

    std::string flat_;
    std::vector<Anchor> anchors_;
    std::vector<Found> found_;
};

}  // namespace

SheetReading ReadSheet(std::string_view pasted, bool html) {
    FlatText flat = FlattenPastedText(pasted, html);
    if (flat.refusal == FlatText::Refusal::TooLong) return {std::nullopt, TooLongReason()};
    if (!flat.words) return {std::nullopt, kNoSheetReason};
    return Reader(std::move(*flat.words)).Read();
}

}  // namespace stormflow
