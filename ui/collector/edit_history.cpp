/*
 * Keeps the steps in one list split at done_: those before it are done, those from it on can be
 * redone. Each operation notes first whether the history was clean, so cleanChanged goes out only
 * when that flips.
 */
#include "ui/collector/edit_history.h"

namespace stormflow::ui {

void EditHistory::Push(std::unique_ptr<EditStep> step) {
    const bool wasClean = IsClean();
    // The steps undone are forgotten; a clean step among them can never come back.
    if (clean_ && *clean_ > done_) clean_.reset();
    // With five steps and done_ at 3 this drops two, and the new step lands at index 3.
    steps_.resize(done_);
    step->Redo();
    steps_.push_back(std::move(step));
    ++done_;
    Moved(wasClean);
}

void EditHistory::Undo() {
    if (!CanUndo()) return;
    const bool wasClean = IsClean();
    steps_[--done_]->Undo();
    Moved(wasClean);
}

void EditHistory::Redo() {
    if (!CanRedo()) return;
    const bool wasClean = IsClean();
    steps_[done_++]->Redo();
    Moved(wasClean);
}

void EditHistory::MarkClean() {
    const bool wasClean = IsClean();
    clean_ = done_;
    if (!wasClean) emit cleanChanged(true);
}

void EditHistory::Clear() {
    const bool wasClean = IsClean();
    steps_.clear();
    done_ = 0;
    clean_ = 0;
    if (!wasClean) emit cleanChanged(true);
}

void EditHistory::Moved(bool wasClean) {
    emit changed();
    if (IsClean() != wasClean) emit cleanChanged(IsClean());
}

}  // namespace stormflow::ui
