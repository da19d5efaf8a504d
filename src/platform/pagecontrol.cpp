#include "pagecontrol.h"

#include <QStyle>
#include <QTabBar>

#include <algorithm>

namespace morvane {

namespace {

class CompactTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        constexpr int sidePadding = 9;
        QSize hint = QTabBar::tabSizeHint(index);
        const int styleSpace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this);
        hint.rwidth() -= std::max(0, styleSpace - 2 * sidePadding);
        return hint;
    }
};

} // namespace

PageControl::PageControl(QWidget *parent)
    : QTabWidget(parent)
{
    // Before any tab is added: QTabWidget takes a new tab bar only while it is empty.
    setTabBar(new CompactTabBar(this));
}

} // namespace morvane
