#pragma once

// ui/collector/: the collector's window and what it is made of: its document
// (table, file, history), the table's model and view, the commands of blocks, file and sheet.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "text/cell_block.h"
#include "ui/collector/document.h"
#include "ui/collector/section_table.h"

class QLabel;
class QLineEdit;
class QAction;

namespace stormflow::ui {

class CollectorTableModel;
class ProfilePanel;

// A section that the collector sends to the main window: the collector's
// q20 and P, the section's tr as its sheet writes it, and the whole area
// drained to its end.
struct SectionForMainWindow {
    std::string q20, P, tr;
    SurfaceMix area;
    // What its single sheet says of the flow the collector accepts for it.
    std::string note;
};

// The flows of a rain collector, section by section: the collector's own
// inputs at the top, then a table with a row for each section. The name,
// l, v, the slope and each kind's own area are typed as in a spreadsheet;
// tp, tr, F, Zmid, qr and qcal are worked out as soon as a cell is left. A
// cell that cannot be read is marked with its reason, and a row that cannot
// be calculated shows no numbers, only why. Not modal: the main window stays
// at hand. A view of its document: the boxes, the table and the title show
// it, and every change goes to it.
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
    // The profile below the table to a file: PDF, DXF or SVG, by the path's suffix;
    // whether it was written. With a dialog, of the format given by its suffix.
    bool SaveProfileTo(const QString& path);
    void SaveProfileWithDialog(const char* suffix);
    // Before the program closes: true where nothing unsaved is lost (saved,
    // or the user lets it go).
    bool MayClose();
    const QString& FilePath() const { return document_->Path(); }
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
    // An empty row put above the current one, its name proposed.
    void InsertRow();
    // The current section split in two by a new well (SplitByNewWell).
    void InsertWell();
    // The current row removed.
    void RemoveRow();
    // The selected cells (or the current one) as spreadsheets copy them:
    // tab-separated text and an HTML table, numbers with a decimal comma.
    void CopyCells();
    // Copied and cleared.
    void CutCells();
    // The same with the columns' heads above and each row's name before it.
    void CopyCellsWithHeads();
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
    // The next (or previous) marked row made current, at its first marked
    // cell, round the table's end; says so where no row is marked.
    void GoToNextMark();
    void GoToPreviousMark();

    // The main window's q20 and P, which the collector's follow until they
    // are typed here (or come with a pasted sheet).
    void FollowMainWindow(const std::string& q20, const std::string& P);

    SectionTable* Table() const { return table_; }
    ProfilePanel* Profile() const { return profile_; }
    CollectorDocument* Document() const { return document_; }
    QLineEdit* InputBox(int index) const { return inputs_.at(static_cast<std::size_t>(index)); }
    // What the window shows of its calculation: why it has none, if it has none.
    const std::string& Verdict() const { return document_->Calculated().verdict; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The document worked out again: the boxes' reasons, the columns' widths, the status.
    void ShowCalculation(int firstChanged, int lastChanged);
    void ShowInputs();
    void FitColumns(int firstRow, int lastRow);
    void ShowStatus(int row, int column);
    void ShowRowMenu(const QPoint& globalPos);
    void MakeCurrent(int row, int column);
    TablePlace Place() const;
    // The block read from the clipboard, pasted at the selection.
    void PasteBlock(const BlockReading& reading);
    CollectorTexts InputTexts() const;
    // Whether an input was typed and not yet calculated (its box not left),
    // and the typed inputs made a change of the document.
    bool InputsTypedSinceCalculation() const;
    void CalculateTypedInputs();
    // The first row given a time of its own that it cannot take, if any: its
    // sheet is then no record.
    std::optional<std::size_t> HeadTimeNotTaken() const;
    // An input changed from the menu (K for large areas, the rule of the slopes), with what was typed
    // in the boxes and the open cell kept first: a change Ctrl+Z takes back.
    void ChangeInputs(const std::function<void(CollectorTexts&)>& change);
    void ShowFileInTitle();
    // Whether unsaved work may be replaced: saved first, or let go.
    bool MayReplaceUnsaved(const QString& title);
    // Where the file dialogs start.
    QString DialogFolder() const;
    void SayWhyNotTyped(int column);
    void GoToMark(bool forward);
    // A marked row's first marked cell, the current column where none is.
    int FirstMarkedColumn(int row) const;

    static constexpr std::size_t kInputCount = kCollectorInputCount;

    std::function<void(const SectionForMainWindow&)> toMainWindow_;
    std::function<void()> showHelp_;
    CollectorDocument* document_ = nullptr;
    CollectorTableModel* model_ = nullptr;
    std::array<QLineEdit*, kInputCount> inputs_{};
    std::array<QLabel*, kInputCount> inputReasons_{};
    // «Расчет» → K for 500 ha and more, applied or not: an input of the collector's.
    QAction* unevenRain_ = nullptr;
    // «Расчет» → the slopes by the least depth, or within Hmax.
    std::array<QAction*, 2> slopeRules_{};
    // The sheet's forms, by SheetForm.
    std::array<QAction*, 3> sheetForms_{};
    SectionTable* table_ = nullptr;
    ProfilePanel* profile_ = nullptr;
    QLabel* status_ = nullptr;
    // Whether q20 and P were typed here, and no longer follow the main window.
    std::array<bool, 2> typedHere_{};
    // The widest text shown in each column, in pixels: columns widen to it, never narrow under the typing hand.
    std::vector<int> widest_;
    std::vector<std::set<std::string>> measured_;  // the shapes measured (see CellShape)
    bool uncopied_ = false;
    // The folder a file was last opened from or saved to.
    QString lastFolder_;
};

}  // namespace stormflow::ui
