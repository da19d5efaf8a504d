#include "listbox.h"

namespace morvane {

ListBox::ListBox(QWidget *parent)
    : QListWidget(parent)
{
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void ListBox::setItemHeight(int height)
{
    m_itemHeight = height;
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(0, m_itemHeight));
}

void ListBox::add(const QString &line)
{
    auto *entry = new QListWidgetItem(line, this);
    entry->setSizeHint(QSize(0, m_itemHeight));
}

QStringList ListBox::lines() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

} // namespace morvane
