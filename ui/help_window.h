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

    // Shows the help in front, on the owner's screen the first time.
    void ShowInFront();
    QTextBrowser* browser() const { return browser_; }

private:
    void PlaceBesideOwner();

    QTextBrowser* browser_;
    bool placed_ = false;
};

}  // namespace stormflow::ui
