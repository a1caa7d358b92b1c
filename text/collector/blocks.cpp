#include "text/collector/blocks.h"

#include <algorithm>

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

}  // namespace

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
        if (at >= rows.size()) {
            SectionTexts added;
            added.name = rows.empty() ? "" : NextSectionName(rows, rows.size() - 1);
            rows.push_back(added);
            ++pasted.rowsAdded;
        }
        SectionTexts& texts = rows[at];
        for (std::size_t k = 0; k < block[r].size(); ++k) {
            const int to = column + static_cast<int>(k);
            const std::string& cell = block[r][k];
            if (to >= kTypedColumnCount) {
                beyond += cell.empty() ? 0 : 1;
                continue;
            }
            if (to == kSlopeColumn) {
                if (cell.empty()) continue;
                if (const std::optional<SlopeClass> slope = ReadSlopeCell(cell)) {
                    texts.slope = *slope;
                    ++pasted.cells;
                } else if (slopeNotRead.empty()) {
                    slopeNotRead = "уклон местности «" + cell + "» в строке " + std::to_string(at + 1) +
                                   " не прочитан (1, 2, 3 или как в таблице) и оставлен прежним";
                }
                continue;
            }
            *TypedCellText(texts, to) = to == kNameColumn ? ShownSectionName(TrimmedText(cell)) : PastedCellNumber(cell);
            ++pasted.cells;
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
