#pragma once

// The profile of a path of the collector, drawn to scale on the screen: it
// paints only the part in sight, so that a long path scrolls as fast as a
// short one; a click on a section says which row it is, and the current
// row's section is shown over.

#include <QWidget>
#include <functional>
#include <optional>

#include "text/collector/profile_drawing.h"

namespace stormflow::ui {

class ProfileView : public QWidget {
public:
    explicit ProfileView(QWidget* parent = nullptr);

    void SetDrawing(ProfileDrawing drawing);
    const ProfileDrawing& Drawing() const { return drawing_; }
    // The screen's pixels in a millimetre of paper: about 3,8 is the paper's own size.
    void SetZoom(double pixelsPerMm);
    double Zoom() const { return zoom_; }
    void Highlight(std::optional<std::size_t> row);
    std::optional<std::size_t> Highlighted() const { return highlighted_; }
    // The table row of the section at this point, where one is.
    std::optional<std::size_t> SectionAt(QPoint point) const;
    // What a click on a section does.
    std::function<void(std::size_t row)> sectionClicked;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Ctrl and the wheel zoom, as in a drawing program.
    void wheelEvent(QWheelEvent* event) override;

private:
    ProfileDrawing drawing_;
    double zoom_ = 3.0;
    std::optional<std::size_t> highlighted_;
};

}  // namespace stormflow::ui
