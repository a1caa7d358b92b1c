/*
 * Holds the collector's inputs and rows as typed texts, makes edits steps that can be undone, and
 * works the whole table out again after a change. SetCell, SetSlope, SetInputs, ReplaceRows and
 * TakeTable change no texts themselves: they push a step, whose Redo and Undo call PutRows,
 * PutInputs or PutTable. Those replace the texts and end in Recalculate, which fills calculation_
 * and emits the span of rows that now show something else. Steps hold row numbers, so rows changed
 * past the history would no longer fit them; Start, which does go past it, clears the history
 * first.
 */
#include "ui/collector/document.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "text/collector/blocks.h"
#include "text/collector/sheet.h"

namespace stormflow::ui {

namespace {

// Rows [first, first + removed.size()) replaced by others: a cell typed,
// a slope, a block pasted or cleared, rows inserted or removed. Only the
// rows it changes are kept, never the whole table.
class RowsChange : public EditStep {
public:
    RowsChange(CollectorDocument* document, std::size_t first, std::vector<SectionTexts> removed, std::vector<SectionTexts> inserted,
               TablePlace before, TablePlace after)
        : document_(document), first_(first), removed_(std::move(removed)), inserted_(std::move(inserted)), before_(before), after_(after) {}
    void Redo() override {
        // With one row removed and three inserted at 2, Redo erases one row there and puts three;
        // Undo erases those three and puts the one back.
        document_->PutRows(first_, removed_.size(), inserted_);
        // Rows first, then the place, which may lie in a row that exists only once they are in.
        // The first run leaves the current cell to whoever made the edit.
        if (!first_redo_) document_->GoTo(after_);
        first_redo_ = false;
    }
    void Undo() override {
        document_->PutRows(first_, inserted_.size(), removed_);
        document_->GoTo(before_);
    }

private:
    CollectorDocument* document_;
    std::size_t first_;
    std::vector<SectionTexts> removed_, inserted_;
    TablePlace before_, after_;
    bool first_redo_ = true;
};

// The collector's inputs typed, or K turned on or off.
class InputsChange : public EditStep {
public:
    // Both sets of inputs are kept whole, and one place serves undo and redo alike.
    InputsChange(CollectorDocument* document, CollectorTexts before, CollectorTexts after, TablePlace at)
        : document_(document), before_(std::move(before)), after_(std::move(after)), at_(at) {}
    void Redo() override {
        document_->PutInputs(after_);
        if (!first_redo_) document_->GoTo(at_);
        first_redo_ = false;
    }
    void Undo() override {
        document_->PutInputs(before_);
        document_->GoTo(at_);
    }

private:
    CollectorDocument* document_;
    CollectorTexts before_, after_;
    TablePlace at_;
    bool first_redo_ = true;
};

// A whole table in place of this one: a sheet pasted.
class TableChange : public EditStep {
public:
    // Copies the document's present inputs and rows for Undo, so the step must be made before the
    // table is replaced.
    TableChange(CollectorDocument* document, CollectorTexts inputs, std::vector<SectionTexts> rows)
        : document_(document), before_{document->Inputs(), document->Rows()}, after_{std::move(inputs), std::move(rows)} {}
    void Redo() override {
        document_->PutTable(after_.first, after_.second);
        document_->GoTo({0, kLengthColumn});
    }
    void Undo() override {
        document_->PutTable(before_.first, before_.second);
        document_->GoTo({0, kLengthColumn});
    }

private:
    CollectorDocument* document_;
    std::pair<CollectorTexts, std::vector<SectionTexts>> before_, after_;
};

// All that a row's cells show, from the calculation, to tell which rows changed.
std::string RowShows(const std::vector<SectionTexts>& rows, const CollectorDocument::Calculation& calculation, std::size_t at) {
    std::string shown;
    const auto add = [&shown](const std::string& text) {
        shown += text;
        // The separator keeps neighbouring texts apart: "1" and "23" must not read the same as
        // "12" and "3".
        shown += '\x1f';
    };
    const SectionTexts& texts = rows.at(at);
    add(at < calculation.begun ? "begun" : "blank");
    for (int column = 0; column < kTypedColumnCount; ++column) {
        const std::string* text = TypedCellText(texts, column);
        // The slope has no text of its own, so the number of its class stands in for it.
        add(text ? *text : std::to_string(static_cast<int>(texts.slope)));
    }
    // Only the begun rows were read, so a row past them has no reasons to look up.
    if (at >= calculation.begun) return shown;
    const SectionReasons& reasons = calculation.read.reasons.at(at);
    for (const std::string* reason : {&reasons.name, &reasons.length, &reasons.velocity, &reasons.tcon, &reasons.lcan, &reasons.vcan,
                                      &reasons.pipeSlope, &reasons.roughness, &reasons.diameter, &reasons.groundStart, &reasons.groundEnd,
                                      &reasons.missing}) {
        add(*reason);
    }
    for (const std::string& area : reasons.areas) add(area);
    const CollectorResult& result = calculation.result;
    add(RowFaultReason(calculation.read, result, at));
    // The result has no sections where the inputs did not read, and the sheet's rows are empty
    // where no sheet was written; hence both size checks.
    if (at < result.sections.size()) {
        const SectionResult& section = result.sections[at];
        // Marks that change how a row looks without changing a typed text. A new one that the
        // table shows must be added here, or a row that differs in it alone is not reported as
        // changed.
        add(std::to_string(static_cast<int>(section.network)) + (section.headTimeNotTaken ? "n" : "") + (section.takenFrom || section.qrFrom ? "t" : "") +
            (section.pipe && section.pipe->Marked() ? "m" : "") + (section.Calculated() ? "c" : "") +
            (section.levels.groundStartTwice ? "s" : "") + (section.levels.groundEndTwice ? "e" : "") +
            (section.levels.tooShallow ? "h" : "") + (section.levels.tooDeep ? "d" : ""));
    }
    if (at < calculation.sheetRows.size()) {
        for (const WrittenCell& cell : calculation.sheetRows[at].cells) add(cell.value);
    }
    return shown;
}

}  // namespace

// q20 and P are taken as texts, not numbers: they are read with the rest in Recalculate. The
// braces fill the fields by their order in CollectorTexts.
CollectorTexts StartingInputs(const std::string& q20, const std::string& P) {
    CollectorTexts texts{q20, P, "5", "0", ""};
    texts.slopes = SlopeRule::SmallestWithinHmax;
    texts.sheetForm = SheetForm::HydraulicTableA4;
    return texts;
}

SectionTexts FirstSection() { return SectionTexts{"1–2", "", "", SlopeClass::Below001, {}}; }

CollectorDocument::CollectorDocument(CollectorTexts inputs, std::vector<SectionTexts> rows, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), rows_(std::move(rows)), history_(new EditHistory(this)) {
    connect(history_, &EditHistory::cleanChanged, this, &CollectorDocument::savedChanged);
    // Fills calculation_ before anyone can ask for it; no one is connected to recalculated yet.
    Recalculate();
}

// Nothing that the history emits from here on is passed on as savedChanged.
CollectorDocument::~CollectorDocument() {
    // The steps go before the rows they change.
    disconnect(history_, nullptr, this, nullptr);
}

bool CollectorDocument::IsSaved() const { return history_->IsClean(); }

void CollectorDocument::MarkSaved(const QString& path) {
    path_ = path;
    history_->MarkClean();
    // Emitted here as well, so that a new path is heard of even where the history was clean
    // already.
    emit savedChanged();
}

void CollectorDocument::SetCell(int row, int column, const std::string& text) {
    SectionTexts changed = rows_.at(static_cast<std::size_t>(row));
    std::string* cell = TypedCellText(changed, column);
    // A column without a text, such as the slope, or a text left as it was makes no step to undo.
    if (!cell || *cell == text) return;
    *cell = text;
    const auto at = static_cast<std::size_t>(row);
    ReplaceRows(at, 1, {changed}, {row, column}, {row, column});
}

void CollectorDocument::SetSlope(int row, SlopeClass slope) {
    SectionTexts changed = rows_.at(static_cast<std::size_t>(row));
    if (changed.slope == slope) return;
    changed.slope = slope;
    ReplaceRows(static_cast<std::size_t>(row), 1, {changed}, {row, kSlopeColumn}, {row, kSlopeColumn});
}

// Replaces count rows from first by any number of others: none removes rows, and a count of 0
// inserts them. Rows equal to those they replace make no step.
void CollectorDocument::ReplaceRows(std::size_t first, std::size_t count, std::vector<SectionTexts> rows, TablePlace before, TablePlace after) {
    first = std::min(first, rows_.size());
    // Needs first cut to the size already, or the unsigned difference would wrap round. Of 5 rows,
    // first 4 and count 3 take one row; first 7 becomes 5 with count 0, so the rows are added at
    // the end.
    count = std::min(count, rows_.size() - first);
    std::vector<SectionTexts> removed(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                                      rows_.begin() + static_cast<std::ptrdiff_t>(first + count));
    if (removed == rows) return;
    history_->Push(std::make_unique<RowsChange>(this, first, std::move(removed), std::move(rows), before, after));
}

void CollectorDocument::SetInputs(const CollectorTexts& inputs, TablePlace at) {
    if (inputs == inputs_) return;
    history_->Push(std::make_unique<InputsChange>(this, inputs_, inputs, at));
}

// Pushed without a comparison: even an equal table makes a step.
void CollectorDocument::TakeTable(const CollectorTexts& inputs, std::vector<SectionTexts> rows) {
    history_->Push(std::make_unique<TableChange>(this, inputs, std::move(rows)));
}

// Begins another table with nothing to undo. The old steps go first, since their row numbers
// belong to the former rows; MarkSaved comes last, so the new table counts as saved under path.
void CollectorDocument::Start(const CollectorTexts& inputs, std::vector<SectionTexts> rows, const QString& path) {
    history_->Clear();
    PutTable(inputs, rows);
    MarkSaved(path);
}

// For the steps alone: the range is not cut to the rows, and must lie within them.
void CollectorDocument::PutRows(std::size_t first, std::size_t count, const std::vector<SectionTexts>& rows) {
    const auto at = rows_.begin() + static_cast<std::ptrdiff_t>(first);
    rows_.erase(at, at + static_cast<std::ptrdiff_t>(count));
    // The place is found anew, as erase leaves the earlier iterator invalid.
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(first), rows.begin(), rows.end());
    Recalculate();
}

void CollectorDocument::PutInputs(const CollectorTexts& inputs) {
    inputs_ = inputs;
    // Told before the recalculation: a slot called directly sees the new inputs but still the
    // former calculation.
    emit inputsReplaced();
    Recalculate();
}

void CollectorDocument::PutTable(const CollectorTexts& inputs, const std::vector<SectionTexts>& rows) {
    inputs_ = inputs;
    rows_ = rows;
    emit inputsReplaced();
    Recalculate();
}

void CollectorDocument::Recalculate() {
    Calculation& c = calculation_;
    c.begun = RowsBegun(rows_);
    c.read = ReadCollectorTable(inputs_, std::vector<SectionTexts>(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(c.begun)));
    c.result = c.read.InputsRead() ? ComputeCollector(c.read.inputs, c.read.rows) : CollectorResult{};
    // Emptied before the attempt, so that a sheet that cannot be written leaves none of the former
    // one behind.
    c.sheet.reset();
    c.sheetRows.clear();
    try {
        if (c.read.InputsRead() && !c.read.rows.empty()) {
            c.sheet = WriteCollector(c.read.inputs, c.read.rows, c.result, c.read.sheetForm);
            // The window's cells, taken over from the sheet, which its tables already write.
            c.sheetRows = std::move(c.sheet->sectionCells);
        }
    } catch (const std::invalid_argument&) {
        // Nothing calculates: every row says why.
    }
    // Made whether or not a sheet was written, so a table that does not calculate has its verdict
    // too.
    c.verdict = CollectorVerdict(c.read, c.result, c.begun, rows_.size());
    const int before = static_cast<int>(shown_.size());
    // Rows added here start with an empty text, which RowShows never returns, so they count as
    // changed.
    shown_.resize(rows_.size());
    int first = static_cast<int>(rows_.size()), last = -1;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        std::string shows = RowShows(rows_, c, r);
        if (shows == shown_[r]) continue;
        shown_[r] = std::move(shows);
        first = std::min(first, static_cast<int>(r));
        last = static_cast<int>(r);
    }
    // The span runs from the first changed row to the last, with unchanged ones between: of 5 rows
    // with 1 and 3 changed it is 1 to 3. With none changed it is 5 to -1, an empty span. The
    // former row count goes along to tell whether rows came or went.
    emit recalculated(first, last, before);
}

}  // namespace stormflow::ui
