#pragma once

// What Ctrl+Z and Ctrl+Y walk through: the states a window was in before
// each change, and those undone since. A new change forgets what was
// undone, as every editor does.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace stormflow::ui {

template <class State>
class EditHistory {
public:
    // The oldest states go first beyond this many, so that a day of typing
    // keeps its memory within bounds.
    static constexpr std::size_t kDepth = 200;

    // The state as it was before a change.
    void Remember(State before) {
        undone_.clear();
        done_.push_back(std::move(before));
        if (done_.size() > kDepth) done_.erase(done_.begin());
    }
    // The state to go back to, the current one kept for Redo; none where
    // nothing was changed.
    std::optional<State> Undo(State current) { return Step(done_, undone_, std::move(current)); }
    std::optional<State> Redo(State current) { return Step(undone_, done_, std::move(current)); }
    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    void Clear() {
        done_.clear();
        undone_.clear();
    }

private:
    static std::optional<State> Step(std::vector<State>& from, std::vector<State>& to, State current) {
        if (from.empty()) return std::nullopt;
        State state = std::move(from.back());
        from.pop_back();
        to.push_back(std::move(current));
        return state;
    }

    std::vector<State> done_, undone_;
};

}  // namespace stormflow::ui
