#pragma once

#include <QTabWidget>

namespace morvane {

// The window's tab control. Its tabs are narrower than the style's, so that five bold captions
// stay clear of the buttons beside them even with a wide fallback font. Done in the tab bar's
// size hint rather than a style sheet, which would put every page under the slow style-sheet
// style.
class PageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
};

} // namespace morvane
