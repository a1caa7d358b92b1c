/*
 * Shows one drawing at a zoom in pixels per millimetre of paper and turns clicks back into table
 * rows. A new drawing or zoom resizes the widget to its size hint, which gives the scroll area
 * around it its range. Painting and finding the section under a point share the zoom, so a click
 * finds the section painted there.
 */
#include "ui/collector/profile_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/collector/profile_painter.h"

namespace stormflow::ui {

ProfileView::ProfileView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette paper = palette();
    paper.setColor(QPalette::Window, Qt::white);
    setPalette(paper);
    setAccessibleName(QStringLiteral("Продольный профиль"));
}

void ProfileView::SetDrawing(ProfileDrawing drawing) {
    drawing_ = std::move(drawing);
    setAccessibleDescription(QString::fromStdString(drawing_.heading));
    resize(sizeHint());
    updateGeometry();
    update();
}

// Takes the zoom as given, with no bounds; it must be above zero, since points are divided by it.
void ProfileView::SetZoom(double pixelsPerMm) {
    zoom_ = pixelsPerMm;
    resize(sizeHint());
    updateGeometry();
    update();
}

void ProfileView::Highlight(std::optional<std::size_t> row) {
    if (row == highlighted_) return;
    highlighted_ = row;
    update();
}

QSize ProfileView::sizeHint() const {
    // Rounded up with a pixel to spare for lines on the far edge: 100.1 mm at a zoom of 3 is
    // 300.3, so 302 pixels.
    return {static_cast<int>(std::ceil(drawing_.width * zoom_)) + 1, static_cast<int>(std::ceil(drawing_.height * zoom_)) + 1};
}

std::optional<std::size_t> ProfileView::SectionAt(QPoint point) const {
    const double x = point.x() / zoom_;
    for (std::size_t k = 0; k < drawing_.spans.size(); ++k) {
        // The right end is left out, so a point on a border shared by two spans belongs to the one
        // that starts there.
        if (x >= drawing_.spans[k].first && x < drawing_.spans[k].second) return drawing_.sections[k];
    }
    return std::nullopt;
}

void ProfileView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    ProfilePaint how;
    how.unitsPerMm = zoom_;
    // What is in sight, and a little more, for the texts that reach into it.
    how.fromX = event->rect().left() / zoom_ - 5;
    how.toX = event->rect().right() / zoom_ + 5;
    how.highlighted = highlighted_;
    PaintProfile(painter, drawing_, how);
}

void ProfileView::wheelEvent(QWheelEvent* event) {
    // The base class ignores the event, which lets the scroll area scroll.
    if (!(event->modifiers() & Qt::ControlModifier)) return QWidget::wheelEvent(event);
    const double step = event->angleDelta().y() > 0 ? 1.25 : 0.8;
    // The two steps undo each other: 3 goes up to 3.75 and back to 3, unless a bound cuts one
    // short.
    SetZoom(std::clamp(zoom_ * step, 0.5, 20.0));
    event->accept();
}

void ProfileView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    if (const std::optional<std::size_t> row = SectionAt(event->position().toPoint()); row && sectionClicked) sectionClicked(*row);
}

}  // namespace stormflow::ui
