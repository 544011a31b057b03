#pragma once
// Form2: the small progress window of start-up and of every deal.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace kobanu {

struct ProgressWindowState;

class TForm2Window : public QWidget {
public:
    TForm2Window();
    void Apply(const ProgressWindowState& state);
    // Paints the window now: the work that moves the bar does not return to
    // the event loop until it ends.
    void PaintNow();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QProgressBar* Bar1 = nullptr;
};

} // namespace kobanu
