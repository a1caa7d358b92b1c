#pragma once

// The collector as a file: its sheet as HTML, which any browser or office
// program opens and a reviewer reads, with the table kept in it as typed,
// in a comment that nothing shows. So a table that does not calculate whole
// yet is kept too (its page then shows its cells as typed), and a cell
// comes back exactly as it was typed. A sheet without that comment (one
// copied by 1.4.0, or saved again by a word processor) opens as a pasted
// sheet is read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/collector/reader.h"
#include "text/collector/table.h"
#include "text/written_calculation.h"

namespace stormflow {

// The file's extension and its kind, as the dialogs name them.
inline constexpr const char* kCollectorFileFilter = "Расчет коллектора (*.html *.htm)";
inline constexpr const char* kCollectorFileSuffix = "html";

// The file of a table: the sheet where it calculates whole, else a page of
// its cells as typed that says why it is not calculated (the verdict); under
// the sheet, where one is given, the main collector's profile as an SVG
// picture (MainCollectorSvg), which a browser and Writer show and the
// sheet's reader passes over.
std::string CollectorFileHtml(const CollectorTexts& inputs, const std::vector<SectionTexts>& rows, const WrittenCalculation* sheet,
                              const std::string& verdict, std::string_view profileSvg = {});
// Base64, as a data: address carries a picture.
std::string Base64(std::string_view bytes);

// Whether a table's sheet is its record, the file's page: every row whole,
// and no head's own time typed where it is not taken (the sheet would not
// show it). Else the file's page shows the cells as typed.
bool IsCollectorRecord(const ReadCollector& read, const CollectorResult& result);
// The sheet that is a table's record, where it has one.
std::optional<WrittenCalculation> CollectorRecord(const ReadCollector& read);

struct CollectorFile {
    CollectorTexts inputs;
    std::vector<SectionTexts> rows;
    // The sheet the file shows, to be checked as a pasted one is.
    std::optional<PastedCollector> sheet;
    // What the window says of the file beside the check: where its sheet
    // and its kept table disagree, which was taken.
    std::string note;
};

struct CollectorFileReading {
    std::optional<CollectorFile> file;
    std::string reason;  // why there is none
};

// What a sheet that was edited after it was saved is taken as.
inline constexpr const char* kEditedSheetNote =
    "Лист в файле изменен после сохранения: его исходные данные расходятся с таблицей, сохраненной вместе с ним. "
    "Взяты данные листа.";
inline constexpr const char* kNoCollectorInFile = "В файле нет расчета коллектора";

// The file's bytes, never more than a sheet may be.
CollectorFileReading ReadCollectorFile(std::string_view text);

}  // namespace stormflow
