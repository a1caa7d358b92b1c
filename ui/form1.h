#pragma once

#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "calc/runoff.h"
#include "calc/surface_mix.h"
#include "text/formula_text.h"
#include "text/result_report.h"
#include "text/written_calculation.h"

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;

namespace stormflow::ui {

class CollectorWindow;
class FormulaPicture;
class HelpWindow;
struct SectionForMainWindow;
class OptionButton;
struct ControlEntry;

// The program's one window. It owns its controls, built from the table in
// form_layout.cpp and named as there (Text1, Option7, Command1, ...), runs a
// calculation on Command1 or Enter, and shows the five result lines.
class Form1 : public QWidget, public ResultSink {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    // One calculation from the four input boxes and the selected surface.
    // Raises ArithmeticFault; the caller reports it.
    void Command1_Click();
    // Ends the program: the window closes and with it the application.
    void Command2_Click();
    // Typed characters of the input boxes: a comma becomes a full stop.
    int Text1_KeyPress(int keyAscii);
    int Text2_KeyPress(int keyAscii);
    int Text3_KeyPress(int keyAscii);
    int Text4_KeyPress(int keyAscii);

    // Puts the sheet of the calculation now shown on the clipboard, as text
    // and as an HTML table; does nothing when no calculation is shown.
    void CopyCalculation();
    // Reads a sheet from the clipboard: its inputs go into the window as a
    // user types them, it is calculated, and a message says whether every
    // value it writes agrees. Text that is no sheet, a sheet with a line
    // missing, or inputs that fault leave the window as it was, with the
    // reason in a message.
    void PasteCalculation();
    bool HasCalculation() const { return hasCalculation_; }
    // Whether an input or the surface has changed since the calculation
    // whose lines are shown; the lines are then greyed.
    bool ResultsOutOfDate() const { return outOfDate_; }
    // Opens the help, or brings it to the front; made the first time.
    void ShowHelp();
    // The help, scrolled to one of its sections.
    void ShowHelpAt(const char* anchor);
    // Opens the dialog of a drained area of several kinds of surface. After
    // «ОК» its areas are in force: two kinds or more as a mix, one kind as
    // that option with its area in F.
    void ShowMixDialog();
    // The kinds' areas in force, while the drained area has several kinds.
    const std::optional<SurfaceMix>& Mix() const { return mix_; }
    // Opens the collector's window, or brings it to the front; made the
    // first time, with the q20 and P of this window.
    void ShowCollector();
    CollectorWindow* Collector() const { return collector_; }
    // A section of the collector: its q20, P and tr in the boxes, its whole
    // drained area as the surface (several kinds as a mix), calculated.
    void TakeSection(const SectionForMainWindow& section);
    void FollowedByCollector();
    HelpWindow* Help() const { return help_; }
    // The right column, where the user types and chooses, in global
    // coordinates: what the help leaves in sight.
    QRect InputColumn() const;

    void SetResultLine(int row, const std::string& text) override;
    std::string ReadDurationText() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A collector typed and not yet copied is not lost to a close unasked.
    void closeEvent(QCloseEvent* event) override;

private:
    // Command1_Click under the fault report: a fault is shown and the window
    // stays as it was, with every input the user typed.
    void Calculate();
    QWidget* CreateControl(const ControlEntry& entry);
    void SetUpInputBox(QLineEdit* box, const ControlEntry& entry);
    SurfaceKind SelectedSurface() const;
    // The key handler of input box 1..4.
    int KeyPress(int box, int keyAscii);
    double ReadInput(int box) const;
    // The tooltips and descriptions, for the calculation shown or, without
    // one, what the symbols mean.
    QString FormulaDescription(Formula formula) const;
    QString ResultRowTip(int row) const;
    // A box's own context menu, with the window's commands after Qt's items.
    void ShowBoxMenu(QLineEdit* box, const QPoint& globalPos, bool withCopy);
    // A command of the window in a context menu, with its keys.
    QAction* AddCommand(QMenu* menu, const char* name, const QString& text, const char* keys, void (Form1::*command)());
    // The window's commands at the surface options.
    void ShowOptionMenu(const QPoint& globalPos);
    // The mix in force: the options show the kinds' areas and none is
    // chosen, F shows the total and takes no typing.
    void ApplyMix(const SurfaceMix& mix);
    // One surface again: the options as they were, F keeping the total.
    void EndMix();
    // One surface with its area in F, as a user chooses and types them.
    void ApplySurface(SurfaceKind surface, const std::string& area);
    // Of the options only the chosen one is a tab stop; while a mix is in
    // force, the first.
    void SetOptionTabStop();
    // Greys the result lines, with a tooltip saying why, while the inputs
    // differ from those of the calculation they show.
    void MarkResultsOutOfDate();
    // Marks an input box whose text is read as something else than it
    // shows, with what was read; never stops a calculation.
    void ShowInputNote(int box);
    // The lines' look and description for whether they are out of date.
    void ShowOutOfDateNote();
    // What the lines say while out of date; empty while they are not.
    QString OutOfDateNote() const;
    // The calculation shown, written out; worked out the first time a copy,
    // a tooltip or a screen reader asks for it.
    const WrittenCalculation& Written() const;

    // Indexed by the control's number; element 0 is unused.
    std::array<QLabel*, 8> label_{};
    std::array<QLineEdit*, 10> text_{};
    std::array<OptionButton*, 8> option_{};
    std::array<QPushButton*, 3> command_{};
    std::array<FormulaPicture*, 4> picture_{};

    RunoffInputs inputs_{};
    RunoffResults results_{};
    // Whether inputs_ and results_ are those of the result lines shown: the
    // last calculation ran to its end.
    bool hasCalculation_ = false;
    // The input texts and the surface of the calculation shown (texts by box 1..4).
    std::array<QString, 5> calculatedTexts_;
    SurfaceKind calculatedSurface_ = SurfaceKind::RoofOrAsphalt;
    std::optional<SurfaceMix> mix_, calculatedMix_;
    // The mix that choosing one surface last ended, which the dialog offers again.
    std::optional<SurfaceMix> endedMix_;
    bool outOfDate_ = false;
    // The sheet copied while the lines were out of date: it is the earlier calculation's.
    bool copiedOutOfDate_ = false;
    mutable std::optional<WrittenCalculation> written_;
    // A section sent from the collector: what its sheet says of the collector's
    // flow, for the calculation about to be made, and for the one shown.
    std::string pendingSentNote_, sentNote_;
    HelpWindow* help_ = nullptr;
    CollectorWindow* collector_ = nullptr;
};

}  // namespace stormflow::ui
