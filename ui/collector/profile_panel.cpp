/*
 * Ties the collector's calculation to the profile on the screen. A recalculation marks the panel
 * stale; Refresh then fills the list of paths, and Draw lays out the chosen path at the chosen
 * scales and hands it to the view. The work waits while the panel is hidden, until it is shown or
 * its drawing is asked for. heads_ runs parallel to the entries of the path list, and path_ keeps
 * the path last worked out, so that the sheets for a PDF are cut from the path on the screen.
 */
#include "ui/collector/profile_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "calc/collector/profile_path.h"
#include "ui/collector/document.h"
#include "ui/collector/profile_pdf.h"
#include "ui/collector/profile_view.h"

namespace stormflow::ui {

ProfilePanel::ProfilePanel(CollectorDocument* document, QWidget* parent) : QWidget(parent), document_(document) {
    paths_ = new QComboBox(this);
    paths_->setObjectName(QStringLiteral("profilePath"));
    paths_->setAccessibleName(QStringLiteral("Путь профиля"));
    horizontal_ = new QComboBox(this);
    horizontal_->setObjectName(QStringLiteral("profileHorizontalScale"));
    horizontal_->setAccessibleName(QStringLiteral("Горизонтальный масштаб"));
    // The number goes in as the item's data beside its text, so that Draw reads it with
    // currentData and parses nothing.
    for (const int scale : kHorizontalScales) horizontal_->addItem(QStringLiteral("1:%1").arg(scale), scale);
    vertical_ = new QComboBox(this);
    vertical_->setObjectName(QStringLiteral("profileVerticalScale"));
    vertical_->setAccessibleName(QStringLiteral("Вертикальный масштаб"));
    for (const int scale : kVerticalScales) vertical_->addItem(QStringLiteral("1:%1").arg(scale), scale);
    sheet_ = new QComboBox(this);
    sheet_->setObjectName(QStringLiteral("profileSheet"));
    sheet_->setAccessibleName(QStringLiteral("Лист PDF"));
    for (const QPageSize::PageSizeId sheet : kProfileSheets) sheet_->addItem(QPageSize::name(sheet), static_cast<int>(sheet));
    auto* bar = new QHBoxLayout;
    auto* pathLabel = new QLabel(QStringLiteral("П&уть профиля:"), this);
    pathLabel->setBuddy(paths_);
    auto* hLabel = new QLabel(QStringLiteral("Масштаб по &горизонтали"), this);
    hLabel->setBuddy(horizontal_);
    auto* vLabel = new QLabel(QStringLiteral("по &вертикали"), this);
    vLabel->setBuddy(vertical_);
    bar->addWidget(pathLabel);
    bar->addWidget(paths_, 1);
    bar->addWidget(hLabel);
    bar->addWidget(horizontal_);
    bar->addWidget(vLabel);
    bar->addWidget(vertical_);
    auto* sheetLabel = new QLabel(QStringLiteral("&лист PDF"), this);
    sheetLabel->setBuddy(sheet_);
    bar->addWidget(sheetLabel);
    bar->addWidget(sheet_);
    empty_ = new QLabel(QStringLiteral("Профиль строится по отметкам земли и лотка: введите отметки земли и Hmin или hпр"), this);
    empty_->setObjectName(QStringLiteral("profileEmpty"));
    // Made without a parent: setWidget below gives it to the scroll area, which then owns it.
    view_ = new ProfileView;
    view_->setObjectName(QStringLiteral("profileView"));
    // rowClicked is looked up at the click, not here, so it may be set after the panel is built.
    view_->sectionClicked = [this](std::size_t row) {
        if (rowClicked) rowClicked(static_cast<int>(row));
    };
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(view_);
    // The view sizes itself from its drawing and zoom; were the scroll area to resize it, that
    // size would be lost.
    scroll_->setWidgetResizable(false);
    scroll_->setBackgroundRole(QPalette::Base);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(empty_);
    layout->addWidget(scroll_, 1);
    // activated comes only from the user's choice. Refresh changes the list itself, and with
    // currentIndexChanged it would set off Draw midway, while heads_ still belongs to the old
    // list. The sheet's box is not connected, as it has no part in the drawing on the screen.
    connect(paths_, &QComboBox::activated, this, [this] { Draw(); });
    connect(horizontal_, &QComboBox::activated, this, [this] { Draw(); });
    connect(vertical_, &QComboBox::activated, this, [this] { Draw(); });
    connect(document_, &CollectorDocument::recalculated, this, [this] {
        // Set before the test of visibility, so that a hidden panel remembers it is behind.
        stale_ = true;
        if (isVisible()) Refresh();
    });
}

QPageSize::PageSizeId ProfilePanel::Sheet() const { return static_cast<QPageSize::PageSizeId>(sheet_->currentData().toInt()); }

std::vector<ProfileDrawing> ProfilePanel::Sheets(double width) const {
    // Asking for the drawing first also refreshes a stale panel, so path_ matches the calculation
    // read next. A path with no pipe laid leaves an empty drawing, and so gives no sheets.
    if (Drawing().sections.empty()) return {};
    const CollectorDocument::Calculation& calculation = document_->Calculated();
    return ProfileSheets(calculation.read.rows, calculation.result, calculation.sheetRows, path_, Drawing().scales, width);
}

const ProfileDrawing& ProfilePanel::Drawing() const {
    // Const to callers, yet a stale panel is refreshed here, list and view included. The reference
    // is to the view's own drawing, which the next Draw replaces.
    if (stale_) const_cast<ProfilePanel*>(this)->Refresh();
    return view_->Drawing();
}

void ProfilePanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) Refresh();
}

// The order matters: the old choice is read through the old heads_ before the list and heads_ are
// replaced, and Draw comes last, when both agree.
void ProfilePanel::Refresh() {
    stale_ = false;
    const CollectorDocument::Calculation& calculation = document_->Calculated();
    const std::vector<Section>& rows = calculation.read.rows;
    const CollectorResult& result = calculation.result;
    // The head chosen stays chosen while it is a head; else the main collector's.
    const int chosen = paths_->currentIndex();
    const std::optional<std::size_t> before = chosen > 0 && static_cast<std::size_t>(chosen) < heads_.size() ? std::optional(heads_[static_cast<std::size_t>(chosen)]) : std::nullopt;
    // The list anew only where its paths changed: a long network has many heads.
    std::vector<std::size_t> heads;
    QStringList names;
    // Without a sheet that has a row for each row read, the heads stay empty: the list is cleared
    // and Draw shows the message in place of a profile.
    const bool sheet = calculation.sheet.has_value() && calculation.sheetRows.size() == rows.size();
    if (sheet) {
        if (const std::optional<std::size_t> main = MainHead(rows, result)) {
            // Worked out once and shared by all the heads' paths; Draw, which needs a single path,
            // calls PathDown without it.
            const WayDown way = WayDownOf(rows, result);
            heads.push_back(*main);
            names << QString::fromStdString(ProfilePathName(rows, PathDown(rows, result, way, *main), true));
            for (const std::size_t head : ProfileHeads(rows, result)) {
                if (head == *main) continue;
                heads.push_back(head);
                names << QString::fromStdString(ProfilePathName(rows, PathDown(rows, result, way, head), false));
            }
        }
    }
    QStringList shown;
    for (int k = 0; k < paths_->count(); ++k) shown << paths_->itemText(k);
    // Filling a cleared list makes its first entry current, which is the main collector's; another
    // choice is put back below.
    if (names != shown) {
        paths_->clear();
        paths_->addItems(names);
    }
    heads_ = std::move(heads);
    // Entry 0 was not remembered above, so a choice of the main collector follows it to a new
    // head. Another head is found by its row: if entry 2 was head 7 and the heads are now 3 and 7,
    // entry 1 becomes current.
    for (std::size_t k = 0; k < heads_.size(); ++k) {
        if (before && heads_[k] == *before) paths_->setCurrentIndex(static_cast<int>(k));
    }
    Draw();
}

void ProfilePanel::Draw() {
    const CollectorDocument::Calculation& calculation = document_->Calculated();
    // An empty list has the index -1; taken as 0 it still fails the test against heads_.size(),
    // and the drawing stays empty.
    const int chosen = std::max(paths_->currentIndex(), 0);
    ProfileDrawing drawing;
    path_.clear();
    if (static_cast<std::size_t>(chosen) < heads_.size()) {
        path_ = PathDown(calculation.read.rows, calculation.result, heads_[static_cast<std::size_t>(chosen)]);
        const ProfileScales scales{horizontal_->currentData().toInt(), vertical_->currentData().toInt()};
        drawing = DrawProfile(calculation.read.rows, calculation.result, calculation.sheetRows, path_, scales);
    }
    // A path with no pipe laid has nothing to draw.
    const bool laid = std::any_of(drawing.lines.begin(), drawing.lines.end(), [](const ProfileLine& line) { return line.layer == ProfileLayer::Pipe; });
    empty_->setVisible(!laid);
    scroll_->setVisible(laid);
    view_->SetDrawing(laid ? std::move(drawing) : ProfileDrawing{});
    // The row is the same, but its section may lie elsewhere in the new drawing or be gone from
    // it.
    ShowCurrentRow(currentRow_);
}

// A negative row means none: the highlight is taken off and nothing scrolls. A row off the path
// leaves the scroll position alone too.
void ProfilePanel::ShowCurrentRow(int row) {
    currentRow_ = row;
    view_->Highlight(row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row)) : std::nullopt);
    // The section in sight, where it is on the path.
    const ProfileDrawing& drawing = view_->Drawing();
    for (std::size_t k = 0; k < drawing.sections.size(); ++k) {
        if (static_cast<int>(drawing.sections[k]) != row) continue;
        // The middle of the section, from millimetres to pixels: a span from 40 to 60 at a zoom of
        // 3 gives 150.
        const int x = static_cast<int>((drawing.spans[k].first + drawing.spans[k].second) / 2 * view_->Zoom());
        // The height asked for is the middle of what is already in sight, with no margin, so only
        // the horizontal position moves. The margin of a third of the width keeps the section off
        // the edges.
        scroll_->ensureVisible(x, scroll_->verticalScrollBar()->value() + scroll_->viewport()->height() / 2, scroll_->viewport()->width() / 3, 0);
    }
}

}  // namespace stormflow::ui
