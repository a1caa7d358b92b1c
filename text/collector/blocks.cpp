#include "text/collector/blocks.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "text/captions.h"
#include "text/collector/section_text.h"
#include "text/number_text.h"

namespace stormflow {

namespace {

// A blank of any kind a spreadsheet writes between thousands, and its length.
std::size_t BlankAt(std::string_view text, std::size_t at) {
    const std::string_view rest = text.substr(at);
    if (rest.substr(0, 1) == " ") return 1;
    if (rest.substr(0, 2) == "\u00a0") return 2;
    if (rest.substr(0, 3) == "\u202f" || rest.substr(0, 3) == "\u2009") return 3;
    return 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without its blanks, for comparing slope cells however spaced.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t blank = BlankAt(text, i)) {
            i += blank;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// A head as compared: lower case (Russian letters too), its unit after a
// comma and anything in parentheses left out, a closing full stop and
// blanks too: «Земля нач., м» is «земля нач», «Газоны (F1), га» «газоны».
std::string HeadKey(std::string_view head) {
    std::string text(TrimmedText(head));
    if (const std::size_t comma = text.find(','); comma != std::string::npos) text.erase(comma);
    for (std::size_t open; (open = text.find('(')) != std::string::npos;) {
        const std::size_t close = text.find(')', open);
        text.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
    }
    std::string key;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 'A' && byte <= 'Z') {
            key += static_cast<char>(byte + 32);
        } else if (byte == 0xD0 && i + 1 < text.size()) {
            // А–П (D0 90–9F) to а–п (D0 B0–BF), Р–Я (D0 A0–AF) to р–я (D1 80–8F), Ё (D0 81) to ё (D1 91).
            const auto next = static_cast<unsigned char>(text[++i]);
            if (next >= 0x90 && next <= 0x9F) key += {static_cast<char>(0xD0), static_cast<char>(next + 0x20)};
            else if (next >= 0xA0 && next <= 0xAF) key += {static_cast<char>(0xD1), static_cast<char>(next - 0x20)};
            else if (next == 0x81) key += "\u0451";
            else key += {static_cast<char>(byte), static_cast<char>(next)};
        } else {
            key += static_cast<char>(byte);
        }
    }
    std::string squeezed;
    for (const char c : key) {
        if (c == ' ' && (squeezed.empty() || squeezed.back() == ' ')) continue;
        squeezed += c;
    }
    while (!squeezed.empty() && (squeezed.back() == ' ' || squeezed.back() == '.')) squeezed.pop_back();
    for (std::size_t at; (at = squeezed.find("ё")) != std::string::npos;) squeezed.replace(at, std::string("ё").size(), "е");
    return squeezed;
}

// The heads known, by their key, and the typed column each names.
const std::map<std::string, int>& KnownHeads() {
    static const std::map<std::string, int> heads = [] {
        std::map<std::string, int> made;
        const auto add = [&made](std::string_view head, int column) { made.emplace(HeadKey(head), column); };
        for (const char* head : {"Участок", "Участки", "Имя", "Имя участка", "Название", "№", "№ участка", "Номер участка"}) add(head, kNameColumn);
        for (const char* head : {"lp", "l", "Длина", "Длина участка", "L"}) add(head, kLengthColumn);
        for (const char* head : {"vp", "v", "Скорость", "Скорость течения"}) add(head, kVelocityColumn);
        for (const char* head : {"Уклон местности", "Уклон", "Уклон земли", "Класс уклона"}) add(head, kSlopeColumn);
        for (int k = 1; k <= kMixPartCount; ++k) {
            const auto part = static_cast<MixPart>(k);
            add(PartColumnHead(part), kFirstAreaColumn + k - 1);
            add(PartName(part), kFirstAreaColumn + k - 1);
            add("F" + std::to_string(k), kFirstAreaColumn + k - 1);
        }
        for (const char* head : {"tcon"}) add(head, kHeadTconColumn);
        for (const char* head : {"lcan"}) add(head, kHeadLcanColumn);
        for (const char* head : {"vcan"}) add(head, kHeadVcanColumn);
        for (const char* head : {"i трубы", "i", "Уклон трубы"}) add(head, kPipeSlopeColumn);
        for (const char* head : {"n трубы", "n"}) add(head, kRoughnessColumn);
        for (const char* head : {"d задан", "d", "Диаметр", "d задан мм"}) add(head, kDiameterColumn);
        for (const char* head : {"Земля нач.", "Земля", "Отметка земли", "Земля в начале", "z1"}) add(head, kGroundStartColumn);
        for (const char* head : {"Земля кон.", "Земля в конце", "z2"}) add(head, kGroundEndColumn);
        return made;
    }();
    return heads;
}

// The row a block's row goes into: one added below the last where the block is longer, named as Insert names it.
SectionTexts& RowToPasteInto(std::vector<SectionTexts>& rows, std::size_t at, PastedBlock& pasted) {
    while (at >= rows.size()) {
        SectionTexts added;
        added.name = rows.empty() ? "" : NextSectionName(rows, rows.size() - 1);
        rows.push_back(added);
        ++pasted.rowsAdded;
    }
    return rows[at];
}

// One pasted cell put into its typed column, as typing it would put it: a
// slope as the table writes it or by its key (and, where the block's head
// says it is the terrain's slope, as a number, by the classes' bounds); what
// a slope cell cannot be read as is said once, and the slope left. Whether it
// counts as a cell pasted.
bool PutPastedCell(SectionTexts& texts, int to, const std::string& cell, bool slopeNumbers, std::size_t row, std::string& slopeNotRead) {
    if (to != kSlopeColumn) {
        *TypedCellText(texts, to) = to == kNameColumn ? ShownSectionName(TrimmedText(cell)) : PastedCellNumber(cell);
        return true;
    }
    if (cell.empty()) return false;
    std::optional<SlopeClass> slope = ReadSlopeCell(cell);
    const std::string number = PastedCellNumber(cell);
    if (!slope && slopeNumbers && IsPlainDecimal(number)) slope = SlopeClassOf(ParseInputNumber(number));
    if (slope) {
        texts.slope = *slope;
        return true;
    }
    if (slopeNotRead.empty()) {
        slopeNotRead = "уклон местности «" + cell + "» в строке " + std::to_string(row + 1) + " не прочитан (1, 2, 3" +
                       (slopeNumbers ? ", число" : "") + " или как в таблице) и оставлен прежним";
    }
    return false;
}

// The table's own head of a typed column, as the report names where a column went.
std::string TableHead(int column) {
    switch (column) {
    case kNameColumn: return "Участок";
    case kLengthColumn: return "lp";
    case kVelocityColumn: return "vp";
    case kSlopeColumn: return "Уклон местности";
    case kHeadTconColumn: return "tcon";
    case kHeadLcanColumn: return "lcan";
    case kHeadVcanColumn: return "vcan";
    case kPipeSlopeColumn: return "i трубы";
    case kRoughnessColumn: return "n трубы";
    case kDiameterColumn: return "d задан, мм";
    case kGroundStartColumn: return "Земля нач., м";
    case kGroundEndColumn: return "Земля кон., м";
    default: return PartColumnHead(static_cast<MixPart>(column - kFirstAreaColumn + 1)) + ", га";
    }
}

}  // namespace

std::optional<BlockHeads> ReadBlockHeads(const std::vector<std::string>& firstRow) {
    BlockHeads heads;
    bool known = false;
    for (const std::string& cell : firstRow) {
        // A number is a row's, not a head: the block has no heads.
        if (IsPlainDecimal(PastedCellNumber(cell))) return std::nullopt;
        const auto found = KnownHeads().find(HeadKey(cell));
        const int column = found == KnownHeads().end() ? -1 : found->second;
        known = known || column >= 0;
        heads.columns.push_back(column);
        heads.written.emplace_back(TrimmedText(cell));
        if (column < 0 && !TrimmedText(cell).empty()) heads.unknown.emplace_back(TrimmedText(cell));
    }
    if (!known) return std::nullopt;
    return heads;
}

PastedBlock PasteBlockByHeads(std::vector<SectionTexts> rows, std::size_t row, const CellBlock& block, const BlockHeads& heads) {
    PastedBlock pasted;
    std::string slopeNotRead;
    for (std::size_t r = 1; r < block.size(); ++r) {
        const std::size_t at = row + r - 1;
        SectionTexts& texts = RowToPasteInto(rows, at, pasted);
        for (std::size_t k = 0; k < block[r].size() && k < heads.columns.size(); ++k) {
            const int to = heads.columns[k];
            if (to >= 0 && PutPastedCell(texts, to, block[r][k], true, at, slopeNotRead)) ++pasted.cells;
        }
    }
    pasted.report = "Вставлено по заголовкам ячеек: " + std::to_string(pasted.cells);
    if (pasted.rowsAdded > 0) pasted.report += ", добавлено участков: " + std::to_string(pasted.rowsAdded);
    std::string where;
    for (std::size_t k = 0; k < heads.columns.size(); ++k) {
        if (heads.columns[k] < 0) continue;
        where += (where.empty() ? "" : ", ") + heads.written[k] + " → " + TableHead(heads.columns[k]);
    }
    pasted.report += " (" + where + ")";
    if (!heads.unknown.empty()) {
        std::string names;
        for (const std::string& head : heads.unknown) names += (names.empty() ? "«" : ", «") + head + "»";
        pasted.report += "; не вставлены столбцы с незнакомыми заголовками: " + names;
    }
    if (!slopeNotRead.empty()) pasted.report += "; " + slopeNotRead;
    pasted.rows = std::move(rows);
    return pasted;
}

std::string* TypedCellText(SectionTexts& row, int column) {
    switch (column) {
    case kNameColumn: return &row.name;
    case kLengthColumn: return &row.length;
    case kVelocityColumn: return &row.velocity;
    case kHeadTconColumn: return &row.tcon;
    case kHeadLcanColumn: return &row.lcan;
    case kHeadVcanColumn: return &row.vcan;
    case kPipeSlopeColumn: return &row.pipeSlope;
    case kRoughnessColumn: return &row.roughness;
    case kDiameterColumn: return &row.diameter;
    case kGroundStartColumn: return &row.groundStart;
    case kGroundEndColumn: return &row.groundEnd;
    default: break;
    }
    if (column >= kFirstAreaColumn && column < kFirstAreaColumn + kMixPartCount) {
        return &row.areas.at(static_cast<std::size_t>(column - kFirstAreaColumn));
    }
    return nullptr;
}

const std::string* TypedCellText(const SectionTexts& row, int column) { return TypedCellText(const_cast<SectionTexts&>(row), column); }

std::string PastedCellNumber(std::string_view pasted) {
    const std::string_view text = TrimmedText(pasted);
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t blank = BlankAt(text, i);
        if (blank && i > 0 && IsDigit(text[i - 1]) && i + blank < text.size() && IsDigit(text[i + blank])) {
            i += blank;  // a thousands' blank
            continue;
        }
        kept += text[i++];
    }
    return KeptCellNumber(kept);
}

std::optional<SlopeClass> ReadSlopeCell(std::string_view text) {
    std::string bare = WithoutBlanks(TrimmedText(text));
    // A hyphen or a minus sign for the dash of "0,01–0,03", a full stop for the comma.
    for (const std::string_view dash : {std::string_view("-"), std::string_view("\u2212"), std::string_view("\u2014")}) {
        for (std::size_t at; (at = bare.find(dash)) != std::string::npos;) bare.replace(at, dash.size(), "\u2013");
    }
    for (char& c : bare) c = c == '.' ? ',' : c;
    for (const SlopeClass slope : {SlopeClass::Below001, SlopeClass::From001To003, SlopeClass::Above003}) {
        if (bare == WithoutBlanks(SlopeText(slope)) || bare == std::to_string(static_cast<int>(slope) + 1)) return slope;
    }
    return std::nullopt;
}

PastedBlock PasteCellBlock(std::vector<SectionTexts> rows, std::size_t row, int column, const CellBlock& block) {
    PastedBlock pasted;
    std::size_t beyond = 0;
    std::string slopeNotRead;
    for (std::size_t r = 0; r < block.size(); ++r) {
        const std::size_t at = row + r;
        SectionTexts& texts = RowToPasteInto(rows, at, pasted);
        for (std::size_t k = 0; k < block[r].size(); ++k) {
            const int to = column + static_cast<int>(k);
            const std::string& cell = block[r][k];
            if (to >= kTypedColumnCount) {
                beyond += cell.empty() ? 0 : 1;
                continue;
            }
            if (PutPastedCell(texts, to, cell, false, at, slopeNotRead)) ++pasted.cells;
        }
    }
    // As the verdict counts: the noun before its number, so that no form has to agree.
    pasted.report = "Вставлено ячеек: " + std::to_string(pasted.cells);
    if (pasted.rowsAdded > 0) pasted.report += ", добавлено участков: " + std::to_string(pasted.rowsAdded);
    if (beyond > 0) {
        pasted.report += "; не вставлено ячеек правее вводимых столбцов: " + std::to_string(beyond) +
                         " (остальные столбцы программа рассчитывает сама)";
    }
    if (!slopeNotRead.empty()) pasted.report += "; " + slopeNotRead;
    pasted.rows = std::move(rows);
    return pasted;
}

CellBlock FilledSelection(const CellBlock& block, std::size_t rows, std::size_t columns) {
    if (block.size() != 1 || block.front().size() != 1) return block;
    return CellBlock(std::max<std::size_t>(rows, 1), std::vector<std::string>(std::max<std::size_t>(columns, 1), block.front().front()));
}

void ClearCellBlock(std::vector<SectionTexts>& rows, std::size_t firstRow, std::size_t lastRow, int firstColumn, int lastColumn) {
    for (std::size_t r = firstRow; r <= lastRow && r < rows.size(); ++r) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (std::string* text = TypedCellText(rows[r], column)) text->clear();
        }
    }
}

}  // namespace stormflow
