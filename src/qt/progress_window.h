#pragma once
// the small progress window of start-up and of every deal.
#include <QCoreApplication>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace kobanu {

struct ProgressWindowState;

class ProgressWindow : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(ProgressWindow)

public:
    ProgressWindow();
    void Apply(const ProgressWindowState& state);
    // Paints the window now: the work that moves the bar does not return to
    // the event loop until it ends.
    void PaintNow();

    QLabel* taskLabel = nullptr;
    QLabel* waitLabel = nullptr;
    QLabel* migrationLabel = nullptr;
    QProgressBar* progressBar = nullptr;

private:
    // What changed since the window was last painted.
    bool labelsChanged_ = false;
    bool barChanged_ = false;
};

} // namespace kobanu
