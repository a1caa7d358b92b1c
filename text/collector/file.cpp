/*
 * Writes a collector's calculation as one HTML page and reads it back; the page holds a part to
 * look at and, in an HTML comment, the cells as they were typed. CollectorRecord makes the sheet
 * of a whole table or gives none, and CollectorFileHtml puts that sheet, or a plain page of the
 * typed cells, before the kept table. ReadCollectorFile takes both parts out again and lets the
 * kept table stand while the sheet still reads to the same inputs; otherwise the sheet wins.
 * KeptTable and ReadKeptTable share one line format, so a change in one needs its match in the
 * other.
 */
#include "text/collector/file.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "text/calculation_sheet.h"
#include "text/cell_block.h"
#include "text/collector/section_text.h"
#include "text/formula_markup.h"
#include "text/pasted_text.h"
#include "text/collector/blocks.h"
#include "text/collector/sheet.h"

namespace stormflow {

namespace {

// The kept table: a line for the inputs, a line for each row, cells apart
// by tabs, each cell with the few characters a comment or a line cannot
// hold written as %XX.
constexpr std::string_view kKeptStart = "<!--stormflow-collector-table 1\n";
// ReadKeptTable stops at the first of these after the start, so no cell may hold it; escaping "-"
// and ">" sees to that.
constexpr std::string_view kKeptEnd = "-->";
// The percent sign is here so that unescaping is exact: a typed "%41" is kept as "%2541" and does
// not come back as "A". The tab and the line ends are what Split cuts by.
constexpr std::string_view kEscaped = "%\t\n\r-<>&";

// Works byte by byte: "1-2" becomes "1%2D2", while the bytes of Russian letters are not in the set
// and pass as they are.
std::string Escaped(std::string_view cell) {
    std::string out;
    for (const char c : cell) {
        if (kEscaped.find(c) == std::string_view::npos) {
            out += c;
            continue;
        }
        // The cast to unsigned char keeps a byte above 7F from turning negative before the shift.
        constexpr char kHex[] = "0123456789ABCDEF";
        out += '%';
        out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
        out += kHex[static_cast<unsigned char>(c) & 0xF];
    }
    return out;
}

// The reverse of Escaped, but it takes any two hex digits after "%", small letters too. A "%"
// without two such digits gives none, and ReadKeptTable then refuses the whole table.
std::optional<std::string> Unescaped(std::string_view cell) {
    std::string out;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != '%') {
            out += cell[i];
            continue;
        }
        unsigned code = 0;
        // The length is checked first, so from_chars stays within the cell; its end must lie two
        // characters on, so "%4G", where it stops after the 4, is refused.
        if (i + 2 >= cell.size() || std::from_chars(cell.data() + i + 1, cell.data() + i + 3, code, 16).ptr != cell.data() + i + 3) {
            return std::nullopt;
        }
        out += static_cast<char>(code);
        i += 2;
    }
    return out;
}

// Counted from 1, the form ReadSlopeCell takes back: the enum's value 0 is kept as "1".
std::string SlopeKey(SlopeClass slope) { return std::to_string(static_cast<int>(slope) + 1); }

// Each line begins with a letter that tells its kind, and settings at their default get no line.
// The "i" line must stay first: reading it replaces all the inputs, which would undo the settings
// read before it.
std::string KeptTable(const CollectorTexts& inputs, const std::vector<SectionTexts>& rows) {
    std::string out(kKeptStart);
    out += "i";
    for (const std::string* input : {&inputs.q20, &inputs.P, &inputs.tcon, &inputs.lcan, &inputs.vcan}) out += "\t" + Escaped(*input);
    out += "\n";
    // K turned off; applied where the line is not there.
    if (!inputs.unevenRain) out += "k\t0\n";
    // The slopes within Hmax; the least depth's where the line is not there (1.6.0).
    if (inputs.slopes == SlopeRule::SmallestWithinHmax) out += "s\t1\n";
    // The sheet's form: 1.6.0's tables on portrait pages where the line is not there (1.7.0).
    if (inputs.sheetForm == SheetForm::HydraulicTableA4) out += "f\ta4\n";
    if (inputs.sheetForm == SheetForm::HydraulicTableA3) out += "f\ta3\n";
    out += "p";
    for (const std::string& pipe : inputs.pipes) out += "\t" + Escaped(pipe);
    out += "\n";
    // The depths, where any is set: Hmin and Hmax, then hпр and the greatest drop where either of those is.
    const std::size_t depths = !inputs.depths[2].empty() || !inputs.depths[3].empty() ? 4 : !inputs.depths[0].empty() || !inputs.depths[1].empty() ? 2 : 0;
    // Empty cells hold their place: with just the third depth set, four cells are written, the
    // first two empty, so the reader can go by position.
    if (depths > 0) {
        out += "d";
        for (std::size_t k = 0; k < depths; ++k) out += "\t" + Escaped(inputs.depths[k]);
        out += "\n";
    }
    for (const SectionTexts& row : rows) {
        // Four cells, then the areas, then the eight columns from kHeadTconColumn on;
        // ReadKeptTable tells a row's layout by this count, so a new column needs a new count
        // there.
        out += "r\t" + Escaped(row.name) + "\t" + Escaped(row.length) + "\t" + Escaped(row.velocity) + "\t" + SlopeKey(row.slope);
        for (const std::string& area : row.areas) out += "\t" + Escaped(area);
        // Its own cells after the areas, in the table's order: a head's times, its pipe, its levels.
        for (int column = kHeadTconColumn; column < kTypedColumnCount; ++column) out += "\t" + Escaped(*TypedCellText(row, column));
        out += "\n";
    }
    out += kKeptEnd;
    out += "\n";
    return out;
}

// Keeps empty parts, so n separators give n + 1 parts and an empty line gives one empty part. The
// parts are views into the line and last no longer than its text.
std::vector<std::string_view> Split(std::string_view line, char by) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = line.find(by, start)) != std::string_view::npos; start = at + 1) parts.push_back(line.substr(start, at - start));
    parts.push_back(line.substr(start));
    return parts;
}

// Three outcomes: no kept table (present false), one that is damaged (present without a table),
// and one read whole. ReadCollectorFile refuses the file for the second, but turns to the sheet
// for the first.
struct KeptReading {
    bool present = false;
    std::optional<std::pair<CollectorTexts, std::vector<SectionTexts>>> table;
};

// Strict on purpose of the format: a line of an unknown kind, with a wrong count of cells or a
// value out of its set makes the whole table damaged, so no part of it is taken without the rest.
KeptReading ReadKeptTable(std::string_view text) {
    const std::size_t start = text.find(kKeptStart);
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find(kKeptEnd, start + kKeptStart.size());
    // The start is there but not the end, as in a file cut short: damaged, not absent.
    if (end == std::string_view::npos) return {true, std::nullopt};
    CollectorTexts inputs;
    std::vector<SectionTexts> rows;
    bool inputsRead = false;
    for (const std::string_view line : Split(text.substr(start + kKeptStart.size(), end - start - kKeptStart.size()), '\n')) {
        // The line end after the last row leaves an empty part, which is no line of the table.
        if (line.empty()) continue;
        const std::vector<std::string_view> cells = Split(line, '\t');
        std::vector<std::string> texts;
        for (std::size_t k = 1; k < cells.size(); ++k) {
            std::optional<std::string> cell = Unescaped(cells[k]);
            if (!cell) return {true, std::nullopt};
            texts.push_back(std::move(*cell));
        }
        // A second "i" line falls through to the refusal below, as it would wipe what was read
        // since the first.
        if (cells[0] == "i" && texts.size() == 5 && !inputsRead) {
            inputs = {texts[0], texts[1], texts[2], texts[3], texts[4]};
            inputsRead = true;
        } else if (cells[0] == "k" && texts.size() == 1 && (texts[0] == "0" || texts[0] == "1")) {
            inputs.unevenRain = texts[0] == "1";
        } else if (cells[0] == "s" && texts.size() == 1 && (texts[0] == "0" || texts[0] == "1")) {
            inputs.slopes = texts[0] == "1" ? SlopeRule::SmallestWithinHmax : SlopeRule::LeastDepth;
        } else if (cells[0] == "f" && texts.size() == 1 && (texts[0] == "a4" || texts[0] == "a3")) {
            inputs.sheetForm = texts[0] == "a4" ? SheetForm::HydraulicTableA4 : SheetForm::HydraulicTableA3;
        } else if (cells[0] == "p" && texts.size() == 4) {
            for (std::size_t k = 0; k < 4; ++k) inputs.pipes[k] = texts[k];
        } else if (cells[0] == "d" && (texts.size() == 2 || texts.size() == 4)) {
            // Two cells fill the first two depths and leave the others as they were.
            for (std::size_t k = 0; k < texts.size(); ++k) inputs.depths[k] = texts[k];
        } else if (cells[0] == "r" && (texts.size() == 4 + kMixPartCount + 3 || texts.size() == 4 + kMixPartCount + 6 ||
                                       texts.size() == 4 + kMixPartCount + 8) &&
                   rows.size() < kMostBlockRows) {
            // The row limit is part of the condition above, so a row beyond kMostBlockRows makes
            // the table damaged rather than shortened.
            SectionTexts row{texts[0], texts[1], texts[2], SlopeClass::Below001, {}};
            const std::optional<SlopeClass> slope = ReadSlopeCell(texts[3]);
            if (!slope) return {true, std::nullopt};
            row.slope = *slope;
            for (std::size_t k = 0; k < row.areas.size(); ++k) row.areas[k] = texts[4 + k];
            // Its own cells, as many as the file's version has: a head's times, then its pipe, then its levels.
            for (std::size_t k = 4 + kMixPartCount; k < texts.size(); ++k) {
                *TypedCellText(row, kHeadTconColumn + static_cast<int>(k - 4 - kMixPartCount)) = texts[k];
            }
            rows.push_back(std::move(row));
        } else {
            return {true, std::nullopt};
        }
    }
    if (!inputsRead) return {true, std::nullopt};
    return {true, std::pair{std::move(inputs), std::move(rows)}};
}


// The page of a table that does not calculate whole: its inputs and cells
// as typed, with decimal commas as the window shows them.
std::string TypedTablePage(const CollectorTexts& inputs, const std::vector<SectionTexts>& rows, const std::string& verdict) {
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + std::string(kCollectorWindowTitle) +
                       "</title></head><body>\n<p><b>" + std::string(kCollectorWindowTitle) + "</b></p>\n<p>Расчет не закончен: " +
                       EscapeHtml(verdict) + ". Исходные данные — как введены.</p>\n<p>";
    const std::pair<const char*, const std::string*> named[] = {{"q20, л/(с·га)", &inputs.q20}, {"P, лет", &inputs.P},
                                                                {"tcon, мин", &inputs.tcon},    {"lcan, м", &inputs.lcan},
                                                                {"vcan, м/с", &inputs.vcan},    {"n труб", &inputs.pipes[0]},
                                                                {"dmin, мм", &inputs.pipes[1]}, {"vmin, м/с", &inputs.pipes[2]},
                                                                {"vmax, м/с", &inputs.pipes[3]}, {"Hmin, м", &inputs.depths[0]},
                                                                {"Hmax, м", &inputs.depths[1]}, {"hпр, м", &inputs.depths[2]},
                                                                {"hпер, м", &inputs.depths[3]}};
    for (std::size_t i = 0; i < std::size(named); ++i) {
        page += std::string(i > 0 ? "; " : "") + named[i].first + ": " + EscapeHtml(ShownCellNumber(*named[i].second));
    }
    CellBlock table{{"Участок", "l, м", "v, м/с", "Уклон местности"}};
    for (int k = 1; k <= kMixPartCount; ++k) table.front().push_back(PartColumnHead(static_cast<MixPart>(k)) + ", га");
    // These three heads and the five after them must keep the order of the typed columns from
    // kHeadTconColumn on, since the rows below are filled by that order.
    for (const char* own : {"tcon, мин", "lcan, м", "vcan, м/с"}) table.front().push_back(std::string(own) + " (свое)");
    for (const char* head : {"i трубы", "n трубы", "d задан, мм", "Земля нач., м", "Земля кон., м"}) table.front().push_back(head);
    for (const SectionTexts& row : rows) {
        std::vector<std::string>& line = table.emplace_back();
        line = {row.name, ShownCellNumber(row.length), ShownCellNumber(row.velocity), SlopeText(row.slope)};
        for (const std::string& area : row.areas) line.push_back(ShownCellNumber(area));
        for (int column = kHeadTconColumn; column < kTypedColumnCount; ++column) line.push_back(ShownCellNumber(*TypedCellText(row, column)));
    }
    page += "</p>\n" + CellBlockTableHtml(table, "border=\"1\" cellspacing=\"0\" cellpadding=\"3\"") + "\n</body></html>\n";
    return page;
}

// Whether two sheets read to the same inputs and sections, whatever the
// digits they were written with. Both are read by the same reader from
// sheets of the same writer, so what a sheet leaves out where no row uses it
// (the pipes' rules, a vp where the slope is proposed) is left out of both.
bool SameSheetInputs(const PastedCollector& sheetA, const PastedCollector& sheetB) {
    // Compares the numbers read, not the texts, so "0.10" and "0.1" are the same. An input added
    // to the collector must be added to these comparisons too, or an edit of it in the sheet goes
    // unnoticed and the kept table's value is used.
    const ReadCollector a = ReadCollectorTable(sheetA.inputs, sheetA.rows), b = ReadCollectorTable(sheetB.inputs, sheetB.rows);
    const auto sameInputs = [](const CollectorInputs& x, const CollectorInputs& y) {
        return x.q20 == y.q20 && x.P == y.P && x.tcon == y.tcon && x.lcan == y.lcan && x.vcan == y.vcan && x.unevenRain == y.unevenRain && x.slopes == y.slopes &&
               x.pipes.roughness == y.pipes.roughness && x.pipes.leastDiameter == y.pipes.leastDiameter &&
               x.pipes.leastVelocity == y.pipes.leastVelocity && x.pipes.greatestVelocity == y.pipes.greatestVelocity &&
               x.depths.least == y.depths.least && x.depths.greatest == y.depths.greatest && x.depths.freezing == y.depths.freezing &&
               x.depths.greatestDrop == y.depths.greatestDrop;
    };
    if (!sameInputs(a.inputs, b.inputs) || a.rows.size() != b.rows.size()) return false;
    for (std::size_t r = 0; r < a.rows.size(); ++r) {
        const Section &x = a.rows[r], &y = b.rows[r];
        if (ShownSectionName(x.name) != ShownSectionName(y.name) || x.length != y.length || x.velocity != y.velocity ||
            x.slope != y.slope || x.headTime.has_value() != y.headTime.has_value() || x.pipeSlope != y.pipeSlope ||
            x.roughness != y.roughness || x.fixedDiameter != y.fixedDiameter || x.groundStart != y.groundStart ||
            x.groundEnd != y.groundEnd || x.incomplete != y.incomplete) {
            return false;
        }
        // Both have a head time or neither has, by the check above, so asking x is enough before
        // reading y's.
        if (x.headTime && (x.headTime->tcon != y.headTime->tcon || x.headTime->lcan != y.headTime->lcan || x.headTime->vcan != y.headTime->vcan)) {
            return false;
        }
        for (int k = 1; k <= kMixPartCount; ++k) {
            if (x.area.AreaOf(static_cast<MixPart>(k)) != y.area.AreaOf(static_cast<MixPart>(k))) return false;
        }
    }
    return true;
}

// Whether the file's sheet is the one its kept table gives: the table's own
// sheet, written and read back as the file's is, reads to the same inputs.
// So whatever the sheet writes is compared, and nothing it leaves out.
bool SheetIsTheTables(const CollectorTexts& inputs, const std::vector<SectionTexts>& begun, const PastedCollector& sheet) {
    // A table that gives no record could not have written the sheet, so the answer is no and
    // ReadCollectorFile takes the sheet's values.
    const std::optional<WrittenCalculation> own = CollectorRecord(ReadCollectorTable(inputs, begun));
    if (!own) return false;
    const CollectorReading reading = ReadCollectorSheet(SheetHtml(*own), true);
    return reading.sheet && SameSheetInputs(*reading.sheet, sheet);
}

}  // namespace

// Checks before it computes, so ComputeCollector gets inputs that were read and at least one row,
// all whole. An invalid_argument from WriteCollector also means no record; other exceptions pass
// to the caller.
std::optional<WrittenCalculation> CollectorRecord(const ReadCollector& read) {
    if (!read.InputsRead() || read.rows.empty() || !read.AllRowsWhole()) return std::nullopt;
    const CollectorResult result = ComputeCollector(read.inputs, read.rows);
    if (!IsCollectorRecord(read, result)) return std::nullopt;
    try {
        return WriteCollector(read.inputs, read.rows, result, read.sheetForm);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

// The result must be the one computed from this reading. With no sections the second test holds by
// itself; a table without rows is turned away in CollectorRecord.
bool IsCollectorRecord(const ReadCollector& read, const CollectorResult& result) {
    return read.AllRowsWhole() &&
           std::none_of(result.sections.begin(), result.sections.end(), [](const SectionResult& s) { return s.headTimeNotTaken; });
}

// Three bytes make four digits of six bits each. A short last group is filled with zero bits and
// its missing digits written "=": "Hi" is 48 69, taken as 486900, and gives "SGk=".
std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const auto byte = [&](std::size_t k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u; };
        const unsigned triple = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
        out += kDigits[(triple >> 18) & 63];
        out += kDigits[(triple >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(triple >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[triple & 63] : '=';
    }
    return out;
}

// A null sheet means the table has no record: the page then shows the typed cells with the
// verdict, and the profile is left out. The kept table is written in both cases.
std::string CollectorFileHtml(const CollectorTexts& inputs, const std::vector<SectionTexts>& rows, const WrittenCalculation* sheet,
                              const std::string& verdict, std::string_view profileSvg) {
    std::string page = sheet ? SheetHtml(*sheet) : TypedTablePage(inputs, rows, verdict);
    // The last closing tag is the page's own end; where there is none, the additions go at the
    // very end.
    const std::size_t body = page.rfind("</body>");
    std::string end;
    // A picture, no text: the sheet's words are the sheet's alone.
    if (sheet && !profileSvg.empty()) end += "<p><img width=\"100%\" src=\"data:image/svg+xml;base64," + Base64(profileSvg) + "\"></p>\n";
    end += KeptTable(inputs, rows);
    page.insert(body == std::string::npos ? page.size() : body, end);
    return page;
}

// Gives a file or a reason. The size and kind of the text are checked before any parsing, and a
// damaged kept table refuses the file even if its sheet could be read.
CollectorFileReading ReadCollectorFile(std::string_view text) {
    if (const FlatText::Refusal refusal = PastedTextRefusal(text); refusal != FlatText::Refusal::None) {
        return {std::nullopt, refusal == FlatText::Refusal::TooLong
                                  ? "Файл больше " + std::to_string(kPastedTextLimit / 1024) + " КБ: расчет коллектора не бывает таким длинным"
                                  : "Файл не текстовый: это не расчет коллектора"};
    }
    const KeptReading kept = ReadKeptTable(text);
    if (kept.present && !kept.table) return {std::nullopt, "Таблица, сохраненная в файле, повреждена: файл не читается"};
    CollectorReading reading = ReadCollectorSheet(text, true);
    CollectorFile file;
    if (kept.table) {
        file.inputs = kept.table->first;
        file.rows = kept.table->second;
        // The sheet holds the rows begun; blank ones at the end are kept, not written.
        const std::vector<SectionTexts> begun(file.rows.begin(), file.rows.begin() + static_cast<std::ptrdiff_t>(RowsBegun(file.rows)));
        // Where the sheet agrees, the table's texts stay, with their digits as typed and the blank
        // rows at the end; where it differs, both inputs and rows come from the sheet and the note
        // says so. With no readable sheet the table stands alone.
        if (reading.sheet && !SheetIsTheTables(file.inputs, begun, *reading.sheet)) {
            file.inputs = reading.sheet->inputs;
            file.rows = reading.sheet->rows;
            file.note = kEditedSheetNote;
        }
    } else if (reading.sheet) {
        file.inputs = reading.sheet->inputs;
        file.rows = reading.sheet->rows;
    } else {
        return {std::nullopt, reading.reason == kNoCollectorReason ? kNoCollectorInFile : reading.reason};
    }
    // Moved last, since the branches above still read it; it is empty where just the kept table
    // was found.
    file.sheet = std::move(reading.sheet);
    return {std::move(file), ""};
}

}  // namespace stormflow
