#pragma once

// The history of a document's changes: each step a change a user made, done
// and undone in turn; a new step forgets the steps undone, as every editor
// does. The step at which the document was saved is its clean step: undoing
// or redoing back to it leaves the document saved. Qt's own undo framework
// would serve as well, but the program's static Qt builds leave it out, and
// this is all of it that the collector needs.

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

namespace stormflow::ui {

// A change: what it does, and how it is taken back.
class EditStep {
public:
    virtual ~EditStep() = default;
    virtual void Redo() = 0;
    virtual void Undo() = 0;
};

class EditHistory : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A change made: done now, and the last step.
    void Push(std::unique_ptr<EditStep> step);
    void Undo();
    void Redo();
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // Whether the steps done are those at which it was marked clean (saved).
    bool IsClean() const { return clean_ == done_; }
    void MarkClean();
    // No steps at all: a new history, clean.
    void Clear();

signals:
    // A step done or undone.
    void changed();
    // Clean, or not any more.
    void cleanChanged(bool clean);

private:
    void Moved(bool wasClean);

    std::vector<std::unique_ptr<EditStep>> steps_;
    std::size_t done_ = 0;
    // The count of steps done when it was marked clean; none where that step was forgotten.
    std::optional<std::size_t> clean_ = 0;
};

}  // namespace stormflow::ui
