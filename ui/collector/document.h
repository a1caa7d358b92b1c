#pragma once

// The collector as a document apart from its views: the typed inputs and
// rows, the file they are kept in and whether it is saved, the calculation
// of them, and one history of the changes a user made. Every change is a
// step of that history (EditHistory): undoing back to the step last saved
// leaves the file saved, and New and Open start a history of their own, so
// that nothing before them can be undone. A QObject: its views (the table,
// the window's boxes and title) hear of each change by its signals.

#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/collector/collector.h"
#include "text/collector/table.h"
#include "text/written_calculation.h"
#include "ui/collector/edit_history.h"


namespace stormflow::ui {

// The collector's inputs: q20, P, tcon, lcan, vcan, then the pipes' n, dmin,
// vmin and vmax, the depths Hmin and Hmax, the freezing depth hпр and the
// greatest drop without a drop well.
inline constexpr std::size_t kCollectorInputCount = 13;

// The texts of the collector's inputs, in the order of the boxes.
template <class Texts>  // CollectorTexts or const CollectorTexts
auto CollectorInputTexts(Texts& texts) {
    return std::array{&texts.q20,      &texts.P,        &texts.tcon,     &texts.lcan,      &texts.vcan,     &texts.pipes[0],
                      &texts.pipes[1], &texts.pipes[2], &texts.pipes[3], &texts.depths[0], &texts.depths[1], &texts.depths[2],
                      &texts.depths[3]};
}

// What a new collector starts from: the main window's q20 and P, tcon 5,
// no gutters, the pipes' rules and no depths; and a first section to type into.
CollectorTexts StartingInputs(const std::string& q20, const std::string& P);
SectionTexts FirstSection();

// A cell of the table: where a change was made, and where the cursor goes back to.
struct TablePlace {
    int row = -1, column = -1;
};

class CollectorDocument : public QObject {
    Q_OBJECT
public:
    // The last calculation of the inputs and rows.
    struct Calculation {
        ReadCollector read;
        CollectorResult result;
        std::optional<WrittenCalculation> sheet;
        std::vector<WrittenTableRow> sheetRows;  // its cells by section, gathered once
        std::string verdict;
        std::size_t begun = 0;  // the rows begun: the blank ones after them calculate nothing
    };

    CollectorDocument(CollectorTexts inputs, std::vector<SectionTexts> rows, QObject* parent);
    ~CollectorDocument() override;

    const CollectorTexts& Inputs() const { return inputs_; }
    const std::vector<SectionTexts>& Rows() const { return rows_; }
    const Calculation& Calculated() const { return calculation_; }
    EditHistory* History() const { return history_; }

    // The changes, each a step of the history. A typed cell's text as kept
    // (a name as shown, a number with a full stop); a slope class; rows
    // [first, first + count) replaced by these (a block, rows inserted or
    // removed, cells cleared), the cursor before and after; the inputs and K;
    // a whole table in place of this one (a sheet pasted). A change that
    // changes nothing is no step.
    void SetCell(int row, int column, const std::string& text);
    void SetSlope(int row, SlopeClass slope);
    void ReplaceRows(std::size_t first, std::size_t count, std::vector<SectionTexts> rows, TablePlace before, TablePlace after);
    void SetInputs(const CollectorTexts& inputs, TablePlace at);
    void TakeTable(const CollectorTexts& inputs, std::vector<SectionTexts> rows);
    // A new history from this table: a new collector, or a file opened
    // (path), saved as it is.
    void Start(const CollectorTexts& inputs, std::vector<SectionTexts> rows, const QString& path);

    // The file the collector is kept in (empty for one never saved), and
    // whether the table is as it was last saved there.
    const QString& Path() const { return path_; }
    bool IsSaved() const;
    void MarkSaved(const QString& path);

    // What the steps of the history do: put rows or inputs in place, and
    // work the collector out again. Not changes of their own.
    void PutRows(std::size_t first, std::size_t count, const std::vector<SectionTexts>& rows);
    void PutInputs(const CollectorTexts& inputs);
    void PutTable(const CollectorTexts& inputs, const std::vector<SectionTexts>& rows);
    void GoTo(TablePlace place) { emit placeRestored(place.row, place.column); }

signals:
    // Worked out again: the rows whose cells now show otherwise (none where
    // first > last), and the count of rows before and now.
    void recalculated(int firstChanged, int lastChanged, int rowsBefore);
    // The inputs' texts changed from here (not typed in their boxes): an
    // undo, a sheet taken, a new history.
    void inputsReplaced();
    // An undo or redo: where its change was made, for the cursor.
    void placeRestored(int row, int column);
    // Saved or not any more, or another file.
    void savedChanged();

private:
    void Recalculate();

    CollectorTexts inputs_;
    std::vector<SectionTexts> rows_;
    Calculation calculation_;
    // What each row showed at the last calculation, to say which rows changed.
    std::vector<std::string> shown_;
    EditHistory* history_ = nullptr;
    QString path_;
};

}  // namespace stormflow::ui
