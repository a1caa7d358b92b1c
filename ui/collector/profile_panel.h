#pragma once

// The profile below the collector's table: the path chosen by its head (the
// main collector first), the scales, and the drawing, which follows the
// table's calculation as its cells do.

#include <QPageSize>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "text/collector/profile_drawing.h"

class QComboBox;
class QLabel;
class QScrollArea;

namespace stormflow::ui {

class CollectorDocument;
class ProfileView;

class ProfilePanel : public QWidget {
public:
    ProfilePanel(CollectorDocument* document, QWidget* parent);

    // The drawing of the path chosen, as the files take it too; empty where no path has levels.
    const ProfileDrawing& Drawing() const;
    ProfileView* View() const { return view_; }
    // The sheet a PDF of it takes: A3, or as chosen.
    QPageSize::PageSizeId Sheet() const;
    // The drawing of the path chosen cut into sheets of this width, mm, each with its own datum.
    std::vector<ProfileDrawing> Sheets(double width) const;
    QComboBox* Paths() const { return paths_; }
    // The current row, whose section is shown over where it is on the path.
    void ShowCurrentRow(int row);
    // What a click on a section does: its row made current.
    std::function<void(int row)> rowClicked;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The paths and the drawing worked out again, where the panel is in sight.
    void Refresh();
    void Draw();

    CollectorDocument* document_;
    QComboBox* paths_;
    QComboBox* horizontal_;
    QComboBox* vertical_;
    QComboBox* sheet_;
    QLabel* empty_;
    QScrollArea* scroll_;
    ProfileView* view_;
    std::vector<std::size_t> heads_;  // by the list's entries
    std::vector<std::size_t> path_;   // the path drawn
    bool stale_ = true;
    int currentRow_ = -1;
};

}  // namespace stormflow::ui
