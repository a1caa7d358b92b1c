#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/collector/collector.h"
#include "text/cell_block.h"
#include "text/collector/table.h"
#include "text/written_calculation.h"
#include "ui/collector/edit_history.h"

class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class QAction;
class QTableWidgetSelectionRange;

namespace stormflow::ui {

class SectionTable;

// A section that the collector sends to the main window: the collector's
// q20 and P, the section's tr as its sheet writes it, and the whole area
// drained to its end.
struct SectionForMainWindow {
    std::string q20, P, tr;
    SurfaceMix area;
    // What its single sheet says of the flow the collector accepts for it.
    std::string note;
};

// The collector's inputs: q20, P, tcon, lcan, vcan, then the pipes' n, dmin,
// vmin and vmax, and the depths Hmin and Hmax.
inline constexpr std::size_t kCollectorInputCount = 11;

// The flows of a rain collector, section by section: the collector's own
// inputs at the top, then a table with a row for each section. The name,
// l, v, the slope and each kind's own area are typed as in a spreadsheet;
// tp, tr, F, Zmid, qr and qcal are worked out as soon as a cell is left. A
// cell that cannot be read is marked with its reason, and a row that cannot
// be calculated shows no numbers, only why. Not modal: the main window stays
// at hand.
class CollectorWindow : public QWidget {
    Q_OBJECT
public:
    // The main window's q20 and P to start from; what a section sent to the
    // main window does there; the help, at the collector's section.
    CollectorWindow(const std::string& q20, const std::string& P, std::function<void(const SectionForMainWindow&)> toMainWindow,
                    std::function<void()> showHelp, QWidget* owner);
    ~CollectorWindow() override;

    // Whether the table holds sections changed since its sheet was last
    // copied or saved, and since it was last saved to its file.
    bool HasUncopiedChanges() const { return uncopied_; }
    bool HasUnsavedChanges() const { return isWindowModified(); }

    // The collector as a file (the «Файл» menu). A new, empty collector; a
    // file opened, read as a pasted sheet is, and checked; saved to its file,
    // or to one chosen. Each asks first where unsaved work would be lost, and
    // says why where it fails, the window as it was. OpenFile and SaveTo take
    // the path without a dialog; each returns whether it was done.
    void NewCollector();
    void OpenWithDialog();
    bool OpenFile(const QString& path);
    bool Save();
    bool SaveAs();
    bool SaveTo(const QString& path);
    // Before the program closes: true where nothing unsaved is lost (saved,
    // or the user lets it go).
    bool MayClose();
    const QString& FilePath() const { return path_; }
    // Puts the collector's sheet on the clipboard, as text and as HTML;
    // says why where nothing can be calculated.
    void CopySheet();
    // Reads a collector's sheet from the clipboard into the window, which
    // calculates it and says whether every value it writes agrees; asks
    // first where the table holds what was not copied. Anything else leaves
    // the window as it was, with the reason.
    void PasteSheet();
    // Sends the current row's section to the main window.
    void SendToMainWindow();
    // A row added below the current one, named with the next node pair.
    void InsertRow();
    // The current row removed.
    void RemoveRow();
    // The selected cells (or the current one) as spreadsheets copy them:
    // tab-separated text and an HTML table, numbers with a decimal comma.
    void CopyCells();
    // A block of cells from the clipboard, its first cell at the selection's:
    // each cell read as typing it would be, rows added where the block is
    // longer; one cell fills a selected block. Says in the status line what
    // it pasted and what it could not.
    void PasteCells();
    // The typed cells of the selection emptied; a slope stays.
    void ClearCells();
    // Takes back the last change, of a cell, the rows, a paste or an input,
    // and does it again.
    void Undo();
    void Redo();

    // The main window's q20 and P, which the collector's follow until they
    // are typed here (or come with a pasted sheet).
    void FollowMainWindow(const std::string& q20, const std::string& P);

    QTableWidget* Table() const;
    QLineEdit* InputBox(int index) const { return inputs_.at(static_cast<std::size_t>(index)); }
    // What the window shows of its calculation: why it has none, if it has none.
    const std::string& Verdict() const { return verdict_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads every cell again and works the collector out.
    void Recalculate();
    void FillRow(int row);
    // All that a row's cells show, to tell whether it needs filling again.
    std::string RowContent(int row) const;
    void FitColumns();
    void ShowNamesBesideRows();
    void ShowStatus(int row, int column);
    void SetCell(int row, int column, const QString& text, const QString& reason, bool typed);
    void ShowRowMenu(const QPoint& globalPos);
    void TypeSlope(int row, SlopeClass slope);
    void MakeCurrent(int row, int column);
    // The block read from the clipboard, pasted at the selection.
    void PasteBlock(const BlockReading& reading);
    CollectorTexts InputTexts() const;
    // Whether an input was typed and not yet calculated (its box not left).
    bool InputsTypedSinceCalculation() const;
    void CalculateTypedInputs();
    // The first row given a time of its own that it cannot take, if any: its
    // sheet is then no record.
    std::optional<std::size_t> HeadTimeNotTaken() const;
    // A change of the table or its inputs: not copied, not saved.
    void MarkChanged();
    // A whole table in place of this one (a sheet pasted, a file opened).
    void TakeTable(const CollectorTexts& inputs, const std::vector<SectionTexts>& rows);
    // K turned on or off from the menu: a change Ctrl+Z takes back.
    void SetUnevenRain(bool applied);
    void ShowFileInTitle();
    // Whether unsaved work may be replaced: saved first, or let go.
    bool MayReplaceUnsaved(const QString& title);
    QTableWidgetSelectionRange SelectedBlock() const;
    void SayWhyNotTyped(int column);

    static constexpr std::size_t kInputCount = kCollectorInputCount;
    // What Ctrl+Z goes back to: the inputs, the rows and where the cursor was.
    struct State {
        std::array<std::string, kInputCount> inputs;
        bool unevenRain = true;
        std::vector<SectionTexts> rows;
        int row = -1, column = -1;
    };
    State Current() const;
    // The state before the change about to be made.
    void Remember();
    // An input typed since the last calculation, as a change of its own.
    void RememberInputs();
    void Restore(const State& state);

    std::function<void(const SectionForMainWindow&)> toMainWindow_;
    std::function<void()> showHelp_;
    std::array<QLineEdit*, kInputCount> inputs_{};
    std::array<QLabel*, kInputCount> inputReasons_{};
    // «Расчет» → K for 500 ha and more, applied or not: an input of the collector's.
    QAction* unevenRain_ = nullptr;
    SectionTable* table_ = nullptr;
    QLabel* status_ = nullptr;
    std::vector<SectionTexts> rows_;
    // How many of them are begun: the blank ones after them calculate nothing.
    std::size_t begun_ = 0;
    EditHistory<State> history_;
    // The inputs' texts the last calculation read.
    std::array<std::string, kInputCount> recalculatedInputs_;
    // The last calculation: the rows read, the result, the sheet.
    ReadCollector read_;
    CollectorResult result_;
    std::optional<WrittenCalculation> sheet_;
    std::vector<WrittenTableRow> sheetRows_;  // its cells by section, gathered once
    std::string verdict_;
    bool filling_ = false;
    // Whether q20 and P were typed here, and no longer follow the main window.
    std::array<bool, 2> typedHere_{};
    // The widest text written into each column while filling, in pixels.
    std::vector<int> widest_;
    // What each row was last filled with: a row whose texts, reasons and
    // worked-out cells are the same is not filled again.
    std::vector<std::string> filledRows_;
    bool uncopied_ = false;
    // The file the collector is kept in; empty for one never saved.
    QString path_;
};

}  // namespace stormflow::ui
