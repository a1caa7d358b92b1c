/*
 * Looks up, by column number, the head and the tooltip of the collector's table, and the sheet
 * cell behind a worked-out column. The numbers run through four stretches: the constant texts of
 * kTypedStart, the areas made at run time, kTypedOwn, then kWorked. Texts answers for the constant
 * ones and gives null for an area, at which ColumnHead and ColumnMeaning turn to Areas. An entry's
 * place in its array decides its column, so the arrays must follow the order of the Column enum;
 * the static_asserts hold their lengths to it, not their order.
 */
#include "ui/collector/columns.h"

#include <array>
#include <string>

#include "text/captions.h"
#include "text/collector/section_text.h"
#include "text/collector/sheet.h"

namespace stormflow::ui {

namespace {

struct ColumnText {
    const char* head;
    const char* meaning;
};

// The typed columns, in the table's order after the areas (their heads are the kinds').
constexpr ColumnText kTypedStart[] = {
    {"Участок", "Участок между двумя колодцами: их узлы через тире, верхний первым, например 1–2"},
    {"lp, м", "Длина участка, м"},
    {"vp, м/с", "Скорость течения в трубе участка, м/с"},
    {"Уклон местности", "Уклон местности: 1 — менее 0,01, 2 — от 0,01 до 0,03, 3 — более 0,03"},
};
// Counted from kHeadTcon: the first entry is that column's, the last belongs to kTp - 1.
constexpr ColumnText kTypedOwn[] = {
    {"tcon, мин", "Только для головного участка: свое время поверхностной концентрации, мин; пусто — как у коллектора"},
    {"lcan, м", "Только для головного участка: своя длина пути по лоткам, м; пусто — как у коллектора"},
    {"vcan, м/с", "Только для головного участка: своя скорость в лотках, м/с; пусто — как у коллектора"},
    {"i трубы", "Уклон трубы: 0,005 или 5‰; с ним программа подбирает трубу, и vp не нужна; пусто — без трубы, по vp"},
    {"n трубы", "Свой коэффициент шероховатости трубы; пусто — как у коллектора"},
    {"d задан, мм", "Диаметр, заданный инженером, мм: программа его проверяет; пусто — подбирает сама"},
    {"Земля нач., м",
     "Отметка земли у верхнего колодца участка, м: у каждого колодца вводится один раз — у участка, который из него выходит"},
    {"Земля кон., м", "Отметка земли у нижнего колодца, м: только у последнего участка (выпуск); у остальных она — в начале следующего участка"},
};
// The four entries of kTypedStart hold kFirstArea to 4. A typed column added to the enum without
// its texts stops the build here; otherwise Texts would read past an array's end.
static_assert(std::size(kTypedStart) == kFirstArea && kFirstArea + kMixPartCount + std::size(kTypedOwn) == kTp);

// The texts and the cell shown are kept in one entry, so that a column moved takes both along.
struct WorkedColumn {
    ColumnText text;
    std::size_t sheetCell;
};
// Counted from kTp: kZmid is kTp + 3, so its entry stands at 3. The section_cell names are cells
// of the sheet's row, not columns of this table: section_cell::kPipeSlope is shown by kTakenSlope,
// while the column kPipeSlope is a typed one.
constexpr WorkedColumn kWorked[] = {
    {{"tp, мин", "Время протекания по трубам участка: 0,017 · lp / vp, мин"}, section_cell::kTp},
    {{"tr, мин", "Расчетная продолжительность дождя в конце участка, мин"}, section_cell::kTr},
    {{"F, га", "Площадь стока к концу участка: его собственная и всех участков выше него, га"}, section_cell::kF},
    {{"Zmid", "Среднее значение коэффициента, характеризующего поверхность бассейна стока"}, section_cell::kZmid},
    {{"qr, л/с", "Расход дождевых вод участка, л/с"}, section_cell::kQr},
    {{"qcal, л/с",
      "Расчетный расход, принятый для участка, л/с: по уклону местности от наибольшего qr участка и участков выше, "
      "и не меньше, чем у впадающих участков"},
     section_cell::kQcal},
    {{"d, мм", "Диаметр трубы, мм: наименьший из ряда, пропускающий расход полным сечением, не меньше dmin и труб выше"},
     section_cell::kDiameter},
    {{"v, м/с", "Скорость в трубе полным сечением (Шези, Павловский), м/с: она же vp для tp"}, section_cell::kPipeVelocity},
    {{"Q, л/с", "Расход трубы полным сечением, л/с"}, section_cell::kCapacity},
    {{"i · lp, м", "Падение трубы на участке, м"}, section_cell::kFall},
    {{"i прин.",
      "Уклон трубы, принятый: введенный или, где он не введен, предложенный по отметкам земли по правилу меню «Расчет» — "
      "наименьшей глубины или наименьшего диаметра в пределах Hmax; до 0,0001"},
     section_cell::kPipeSlope},
    {{"Лоток нач., м",
      "Отметка лотка в начале участка, м: наименьшая из отметки соединения по шелыгам с трубами выше, земли в начале минус Hmin "
      "и земли в конце минус Hmin плюс i · lp; ниже соединения — перепад"},
     section_cell::kInvertStart},
    {{"Лоток кон., м", "Отметка лотка в конце участка: в начале минус i · lp, округленное до 0,01 м"}, section_cell::kInvertEnd},
    {{"H нач., м", "Глубина заложения в начале участка: земля минус лоток, м"}, section_cell::kDepthStart},
    {{"H кон., м", "Глубина заложения в конце участка: земля минус лоток, м"}, section_cell::kDepthEnd},
    {{"Hmin трубы, м", "Наименьшая глубина трубы участка, м: Hmin, где задана; иначе по hпр и диаметру, не меньше 0,7 м над шелыгой"},
     kNotOnSheet},
    {{"Перепад, м", "Перепад в верхнем колодце участка, м: отметка соединения по шелыгам минус лоток в начале; больше hпер — перепадный колодец"},
     kNotOnSheet},
    {{"Колодцев между", "Промежуточных колодцев, нужных на участке: ⌈lp / s⌉ − 1, s — наибольшее расстояние между колодцами для его d"},
     kNotOnSheet},
};
// Only the count is checked: two entries swapped would still build, and each enum name would then
// stand for the other's column.
static_assert(kTp + std::size(kWorked) == kColumnCount);

// The kinds' heads and meanings, made once.
struct AreaTexts {
    std::array<std::string, kMixPartCount> heads, meanings;
};
// Built at the first call and not changed after, so the pointers that ColumnHead and ColumnMeaning
// give into these strings stay good while the program runs.
const AreaTexts& Areas() {
    static const AreaTexts texts = [] {
        AreaTexts made;
        // The kinds count from 1 and the arrays from 0: kind 1 goes to place 0, which is column
        // kFirstArea.
        for (int k = 1; k <= kMixPartCount; ++k) {
            made.heads[static_cast<std::size_t>(k - 1)] = PartColumnHead(static_cast<MixPart>(k)) + ", га";
            made.meanings[static_cast<std::size_t>(k - 1)] = PartName(static_cast<MixPart>(k)) + ", площадь участка, га";
        }
        return made;
    }();
    return texts;
}

// Null for an area's column and for a number from kColumnCount on. The column must not be
// negative, as the first test has no lower bound.
const ColumnText* Texts(int column) {
    if (column < kFirstArea) return &kTypedStart[column];
    if (column >= kHeadTcon && column < kTp) return &kTypedOwn[column - kHeadTcon];
    if (column >= kTp && column < kColumnCount) return &kWorked[column - kTp].text;
    return nullptr;
}

}  // namespace

const char* ColumnHead(int column) {
    if (const ColumnText* texts = Texts(column)) return texts->head;
    // A number from kColumnCount on gets here too, lies beyond the kinds, and at() throws
    // std::out_of_range.
    return Areas().heads.at(static_cast<std::size_t>(column - kFirstArea)).c_str();
}

const char* ColumnMeaning(int column) {
    if (const ColumnText* texts = Texts(column)) return texts->meaning;
    return Areas().meanings.at(static_cast<std::size_t>(column - kFirstArea)).c_str();
}

// Only for columns from kTp to kColumnCount - 1: the index is not checked. The caller compares the
// answer with kNotOnSheet before using it as a cell's place.
std::size_t WorkedSheetCell(int column) { return kWorked[column - kTp].sheetCell; }

}  // namespace stormflow::ui
