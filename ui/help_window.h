#pragma once

#include <QWidget>

class QTextBrowser;

namespace stormflow::ui {

// The help: a window of its own beside the main window, not modal, so that
// the user reads it while typing there. Esc or its close button hides it;
// the main window is left as it was.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Made the first time the help is asked for, never at start-up.
    explicit HelpWindow(QWidget* owner);

    // Shows the help in front. The first time it is placed on the owner's
    // screen, leaving keepInSight (the owner's input column, in global
    // coordinates) uncovered where the screen has room for that.
    void ShowInFront(const QRect& keepInSight);
    // Scrolls to the section of this anchor.
    void ShowSection(const QString& anchor);
    // The help and another window of the program (a dialog that asked for
    // it) side by side where the screen has room for both: the other moved
    // against the screen's edge, the help beside it as wide as room allows.
    void PlaceClearOf(QWidget* other);
    QTextBrowser* browser() const { return browser_; }

private:
    void PlaceBesideOwner(const QRect& keepInSight);

    QTextBrowser* browser_;
    bool placed_ = false;
};

}  // namespace stormflow::ui
