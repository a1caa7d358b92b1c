#include "text/collector/hydraulic_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "text/collector/sheet.h"
#include "text/formula_text.h"

namespace stormflow {

namespace {

Markup Sym(const char* letter, const char* index = "") { return Markup().Symbol(letter, index); }

// Letters, not bytes.
std::size_t Letters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The longest word of a text: a head takes lines at its blanks, never within a word.
std::size_t LongestWord(const std::string& text) {
    std::size_t longest = 0, from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find(' ', from);
        if (end == std::string::npos) end = text.size();
        longest = std::max(longest, Letters(text.substr(from, end - from)));
        from = end + 1;
    }
    return longest;
}

// The lines a text takes in a column so many letters wide, wrapped at its blanks.
int LinesOf(const std::string& text, double lettersWide) {
    int lines = 1;
    double used = 0;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find(' ', from);
        if (end == std::string::npos) end = text.size();
        const double word = static_cast<double>(Letters(text.substr(from, end - from)));
        if (used > 0 && used + 1 + word > lettersWide) {
            ++lines;
            used = word;
        } else {
            used += (used > 0 ? 1 : 0) + word;
        }
        from = end + 1;
    }
    return lines;
}

// The row's notes as one: of its flows, its pipe and its levels (without what the columns write).
std::string RowNote(const WrittenTableRow& row) {
    std::string note;
    for (const std::size_t c : {section_cell::kNote, section_cell::kPipeNote, section_cell::kColumnsLevelNote}) {
        const std::string& part = row.cells.at(c).value;
        if (!part.empty()) note += (note.empty() ? "" : "; ") + part;
    }
    return note;
}

// What a page of the table is measured in, in pt: a letter's mean width and
// a line's height at the letters' size, a cell's padding and border, and
// the caption's line with its space below.
constexpr double kLetterWidth = 0.5, kNoteLetterWidth = 0.5, kLineHeight = 1.2, kCellPadding = 5.0, kCaption = 30, kWriterSpread = 1.12;
constexpr double kPointsPerMm = 72.0 / 25.4;
// The least letters' size.
constexpr double kLeastFont = 6.0;

}  // namespace

HydraulicLayout HydraulicTableLayout(const HydraulicColumns& columns) {
    namespace cell = section_cell;
    HydraulicLayout layout;
    layout.heads.push_back(Markup("Участок"));
    const auto column = [&layout](std::size_t at, Markup head) {
        layout.cells.push_back(at);
        layout.heads.push_back(std::move(head));
    };
    const auto group = [&layout](const char* head, const auto& add) {
        const std::size_t first = layout.heads.size();
        add();
        layout.groups.push_back({Markup(head), first, layout.heads.size() - first});
    };
    const Markup tr = SymbolOf(kDuration), F = SymbolOf(kArea), qr = SymbolOf(kFlow), qcal = SymbolOf(kDesignFlow);
    column(cell::kLength, Sym("l", "p").Text(", м"));
    // Without a pipe, vp is typed: it stands by lp; with one, it is the pipe's v.
    if (!columns.piped) column(cell::kVelocity, Sym("v", "p").Text(", м/с"));
    group("Площадь стока", [&] {
        column(cell::kOwnF, Markup(F).Text(" участка, га"));
        column(cell::kF, Markup(F).Text(", га"));
    });
    column(cell::kProductSum, Markup("Σ(").Append(Sym("Z", "i")).Text("·").Append(Sym("F", "i")).Text("), га"));
    column(cell::kZmid, SymbolOf(kSurfaceCoefficient));
    group("Время", [&] {
        column(cell::kTp, Sym("t", "p").Text(", мин"));
        column(cell::kTr, Markup(tr).Text(", мин"));
    });
    column(cell::kSlope, Markup("Уклон местности"));
    group("Расход", [&] {
        column(cell::kQr, Markup(qr).Text(", л/с"));
        if (columns.withK) {
            column(cell::kK, Markup("K"));
            column(cell::kUnevenQr, Markup("K·").Append(qr).Text(", л/с"));
        }
        column(cell::kOwnQcal, Markup(qcal).Text(", л/с"));
        column(cell::kQcal, Markup(qcal).Text(" прин., л/с"));
    });
    if (columns.piped) {
        group("Труба", [&] {
            column(cell::kDiameter, Sym("d").Text(", мм"));
            column(cell::kPipeSlope, Sym("i"));
            if (columns.levelled) column(cell::kLeastSlope, Sym("i").Text(" при ").Append(Sym("v", "min")));
            if (columns.ownRoughness) column(cell::kRoughness, Sym("n"));
            column(cell::kVelocity, Sym("v").Text(", м/с"));
            column(cell::kCapacity, Sym("Q").Text(", л/с"));
            column(cell::kRadius, Sym("R").Text(", м"));
            column(cell::kExponent, Sym("y"));
            column(cell::kChezy, Sym("C"));
            column(cell::kFall, Sym("i").Text(" · ").Append(Sym("l", "p")).Text(", м"));
        });
    }
    if (columns.levelled) {
        for (const auto& [head, start] : {std::pair{"Земля, м", cell::kGroundStart}, std::pair{"Лоток, м", cell::kInvertStart},
                                          std::pair{"Глубина H, м", cell::kDepthStart}}) {
            const std::size_t first = start;  // a lambda captures no structured binding in C++20
            group(head, [&] {
                column(first, Markup("нач."));
                column(first + 1, Markup("кон."));
            });
        }
        if (columns.byFreezing) column(cell::kPipeLeastDepth, Sym("H", "min").Text(" трубы, м"));
        column(cell::kDrop, Markup("Перепад, м"));
    }
    column(cell::kNote, Markup("Примечание"));
    return layout;
}

std::string HydraulicHeadsText(const HydraulicColumns& columns, bool notesBelow) {
    HydraulicLayout layout = HydraulicTableLayout(columns);
    const std::string notes = layout.heads.back().Plain();
    if (notesBelow) layout.heads.pop_back();
    // The first rank: «№», then each head under no group and each group's head, in their order; then the groups' columns.
    std::string first = "№", second;
    for (std::size_t h = 0; h < layout.heads.size();) {
        const auto group = std::find_if(layout.groups.begin(), layout.groups.end(), [h](const HeadGroup& g) { return g.first == h; });
        if (group == layout.groups.end()) {
            first += " " + layout.heads[h].Plain();
            ++h;
            continue;
        }
        first += " " + group->head.Plain();
        for (std::size_t k = 0; k < group->count; ++k) second += " " + layout.heads[h + k].Plain();
        h += group->count;
    }
    return first + second + (notesBelow ? " " + notes : std::string()) + " ";
}

std::vector<std::size_t> PageStarts(const std::vector<double>& rowHeights, double firstPageRoom, double pageRoom) {
    std::vector<std::size_t> starts;
    double room = firstPageRoom, used = 0;
    for (std::size_t r = 0; r < rowHeights.size(); ++r) {
        if (used > 0 && used + rowHeights[r] > room) {
            starts.push_back(r);
            room = pageRoom;
            used = 0;
        }
        used += rowHeights[r];
    }
    return starts;
}

WrittenTable HydraulicTable(const std::vector<WrittenTableRow>& sectionCells, const HydraulicColumns& columns, SheetForm form, int number) {
    const HydraulicLayout layout = HydraulicTableLayout(columns);
    WrittenTable table;
    table.heads = layout.heads;
    table.caption = "Таблица " + std::to_string(number) + " — " + kHydraulicTableCaption;
    table.groups = layout.groups;
    table.numbered = true;
    table.rows.reserve(sectionCells.size());
    for (const WrittenTableRow& row : sectionCells) {
        WrittenTableRow written{row.name, {}};
        written.cells.reserve(layout.cells.size());
        for (const std::size_t c : layout.cells) {
            written.cells.push_back(c == section_cell::kNote ? WrittenCell{RowNote(row), "", true} : row.cells.at(c));
        }
        table.rows.push_back(std::move(written));
    }
    LandscapePages pages;
    if (form == SheetForm::HydraulicTableA3) pages.width = 420, pages.height = 297;
    pages.continued = kContinuedWords + std::to_string(number);
    // Each column as wide as its widest cell or word of its head, «№» and the
    // name's first (the note, under the row, takes none).
    std::vector<std::size_t> letters{Letters("№"), LongestWord(layout.heads[0].Plain())};
    for (std::size_t c = 0; c < layout.cells.size(); ++c) letters.push_back(LongestWord(layout.heads[c + 1].Plain()));
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        letters[0] = std::max(letters[0], Letters(std::to_string(r + 1)));
        letters[1] = std::max(letters[1], Letters(table.rows[r].name.Plain()));
        for (std::size_t c = 0; c + 1 < layout.cells.size(); ++c) letters[c + 2] = std::max(letters[c + 2], Letters(table.rows[r].cells[c].value));
    }
    const double width = (pages.width - pages.marginLeft - pages.marginRight) * kPointsPerMm;
    const double height = (pages.height - pages.marginTop - pages.marginBottom) * kPointsPerMm;
    // Each row's note on a line of its own under its numbers, across the
    // table: Writer lays a column of notes beside thirty of numbers narrower
    // than any measure says, and a row that grows past its page is split.
    // The letters the largest, from the pages' own down to the least, at
    // which the columns keep within the width.
    pages.notesBelow = true;
    std::vector<double> widths;
    const auto columnsAt = [&](double font) {
        widths.clear();
        for (std::size_t c = 0; c + 1 < letters.size(); ++c) widths.push_back(static_cast<double>(letters[c]) * kLetterWidth * font + kCellPadding);
        // Writer lays such columns a tenth wider than their letters and padding.
        return kWriterSpread * std::accumulate(widths.begin(), widths.end(), 0.0);
    };
    double font = pages.fontPoints;
    while (font > kLeastFont && columnsAt(font) > width) font -= 0.5;
    columnsAt(font);
    pages.fontPoints = font;
    table.widths = widths;
    // The rows' heights: a line of numbers, and the note's lines across the table; the heads' as their longest head's.
    const double line = font * kLineHeight;
    const auto lettersIn = [&](double pt) { return (pt - kCellPadding) / (kNoteLetterWidth * font); };
    std::vector<double> heights;
    for (const WrittenTableRow& row : table.rows) {
        const std::string& note = row.cells.back().value;
        heights.push_back(line + kCellPadding + (note.empty() ? 0 : LinesOf(note, lettersIn(width)) * line + kCellPadding));
    }
    int headLines = 1;
    for (std::size_t h = 0; h + 1 < layout.heads.size(); ++h) {
        const bool grouped = std::any_of(layout.groups.begin(), layout.groups.end(),
                                         [h](const HeadGroup& g) { return h >= g.first && h < g.first + g.count; });
        headLines = std::max(headLines, LinesOf(layout.heads[h].Plain(), lettersIn(widths[h + 1])) + (grouped ? 1 : 0));
    }
    // And «Примечание» under them, across the table.
    const double heads = (headLines + 1) * line + 3 * kCellPadding;
    // A margin for what the measure misses: a page holds a little more than it is given.
    const double room = 0.94 * height - heads;
    pages.pageStarts = PageStarts(heights, room - kCaption, room - kCaption);
    table.landscape = std::move(pages);
    return table;
}

}  // namespace stormflow
