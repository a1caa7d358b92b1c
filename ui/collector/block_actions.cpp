// The collector's blocks of cells, as a spreadsheet takes them: cleared,
// copied and pasted.

#include <QLabel>
#include <QMessageBox>
#include <algorithm>

#include "text/collector/blocks.h"
#include "text/help_text.h"
#include "text/collector/section_text.h"
#include "ui/clipboard_sheet.h"
#include "ui/collector/columns.h"
#include "ui/collector/keys.h"
#include "ui/collector/table_model.h"
#include "ui/collector/window.h"

namespace stormflow::ui {

void CollectorWindow::ClearCells() {
    table_->CommitOpenEditor();
    const SectionTable::Block block = table_->SelectedBlock();
    if (block.RowCount() <= 0) return;
    // One cell that takes no typing says why; a block clears what it holds of typed cells.
    if (block.RowCount() == 1 && block.ColumnCount() == 1 && (!Typed(block.left) || block.left == kSlope)) return SayWhyNotTyped(block.left);
    std::vector<SectionTexts> rows = document_->Rows();
    const auto top = static_cast<std::size_t>(block.top), bottom = static_cast<std::size_t>(block.bottom);
    ClearCellBlock(rows, top, bottom, block.left, block.right);
    const TablePlace at = Place();
    document_->ReplaceRows(top, bottom - top + 1,
                           std::vector<SectionTexts>(rows.begin() + static_cast<std::ptrdiff_t>(top), rows.begin() + static_cast<std::ptrdiff_t>(bottom + 1)),
                           at, at);
}

void CollectorWindow::CopyCells() {
    table_->CommitOpenEditor();
    const SectionTable::Block block = table_->SelectedBlock();
    if (block.RowCount() <= 0) return;
    // The cells as the table shows them: numbers with a decimal comma, as a Russian spreadsheet reads them.
    CellBlock cells;
    for (int row = block.top; row <= block.bottom; ++row) {
        std::vector<std::string>& line = cells.emplace_back();
        for (int column = block.left; column <= block.right; ++column) line.push_back(model_->CellText(row, column).toStdString());
    }
    PutBlockOnClipboard(cells);
}

void CollectorWindow::CutCells() {
    // As a spreadsheet cuts: copied, then cleared, one step for Ctrl+Z.
    CopyCells();
    ClearCells();
}

void CollectorWindow::CopyCellsWithHeads() {
    table_->CommitOpenEditor();
    const SectionTable::Block block = table_->SelectedBlock();
    if (block.RowCount() <= 0) return;
    // The columns' heads above, each row's name before its cells: a block that reads by itself in Calc.
    CellBlock cells(1);
    cells.front().emplace_back(ColumnHead(kName));
    for (int column = std::max(block.left, kName + 1); column <= block.right; ++column) cells.front().emplace_back(ColumnHead(column));
    const std::size_t columns = cells.front().size();
    for (int row = block.top; row <= block.bottom; ++row) {
        std::vector<std::string>& line = cells.emplace_back();
        line.push_back(model_->CellText(row, kName).toStdString());
        for (int column = std::max(block.left, kName + 1); column <= block.right; ++column) line.push_back(model_->CellText(row, column).toStdString());
    }
    PutBlockOnClipboard(cells);
    status_->setText(QStringLiteral("Скопировано с заголовками: участков %1, столбцов %2").arg(block.RowCount()).arg(columns));
}

void CollectorWindow::PasteCells() {
    table_->CommitOpenEditor();
    PasteBlock(ReadClipboardBlock());
}

void CollectorWindow::PasteBlock(const BlockReading& reading) {
    const QString title = QStringLiteral("Вставить ячейки");
    if (!reading.block) {
        status_->setText(QString::fromStdString(reading.reason));
        return;
    }
    // A collector's sheet is no block of cells: it has a command of its own.
    if (ClipboardHoldsCollector()) {
        QMessageBox::information(this, title,
                                 QStringLiteral("В буфере обмена расчет коллектора: вставьте его командой «Вставить расчет» (%1).")
                                     .arg(Keys(kPasteCalculationKeys).toString(QKeySequence::NativeText)));
        return;
    }
    const SectionTable::Block at = table_->SelectedBlock();
    const int row = std::max(at.top, 0), column = std::max(at.left, 0);
    // A block with heads goes where its heads say, from the current row, whatever the column.
    if (const std::optional<BlockHeads> heads = ReadBlockHeads(reading.block->front())) {
        const std::vector<SectionTexts>& before = document_->Rows();
        PastedBlock pasted = PasteBlockByHeads(before, static_cast<std::size_t>(row), *reading.block, *heads);
        const std::size_t first = std::min(static_cast<std::size_t>(row), before.size());
        document_->ReplaceRows(first, before.size() - first,
                               std::vector<SectionTexts>(pasted.rows.begin() + static_cast<std::ptrdiff_t>(first), pasted.rows.end()), Place(),
                               {row, column});
        MakeCurrent(row, column);
        table_->setFocus();
        status_->setText(QString::fromStdString(pasted.report));
        return;
    }
    if (column >= kTp) {
        status_->setText(QString::fromUtf8(kWorkedOutCell));
        return;
    }
    const CellBlock block = FilledSelection(*reading.block, static_cast<std::size_t>(std::max(at.RowCount(), 1)),
                                            static_cast<std::size_t>(std::min<int>(std::max(at.ColumnCount(), 1), kTp - column)));
    const std::vector<SectionTexts>& before = document_->Rows();
    PastedBlock pasted = PasteCellBlock(before, static_cast<std::size_t>(row), column, block);
    // One Ctrl+Z takes the paste back whole: the rows from the block's first on.
    const std::size_t first = std::min(static_cast<std::size_t>(row), before.size());
    document_->ReplaceRows(first, before.size() - first,
                           std::vector<SectionTexts>(pasted.rows.begin() + static_cast<std::ptrdiff_t>(first), pasted.rows.end()), Place(),
                           {row, column});
    // What was pasted stays selected, the keys in the table.
    const int width = static_cast<int>(std::max_element(block.begin(), block.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); })->size());
    MakeCurrent(row, column);
    const QModelIndex topLeft = model_->index(row, column);
    const QModelIndex bottomRight = model_->index(row + static_cast<int>(block.size()) - 1, std::min<int>(column + width, kColumnCount) - 1);
    table_->selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
    table_->setFocus();
    status_->setText(QString::fromStdString(pasted.report));
}

}  // namespace stormflow::ui
