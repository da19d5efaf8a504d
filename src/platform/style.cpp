#include "style.h"

#include <QIcon>

namespace morvane {

Style::Style(QStyle *base)
    : QProxyStyle(base)
{
}

QIcon Style::standardIcon(StandardPixmap icon, const QStyleOption *option,
                          const QWidget *widget) const
{
    // The style's built-in pixmap of the same arrow is decoded without any plugin.
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(baseStyle()->standardPixmap(icon, option, widget));
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace morvane
