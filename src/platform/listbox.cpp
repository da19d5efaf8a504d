#include "listbox.h"

namespace morvane {

ListBox::ListBox(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Long lines scroll sideways rather than lose their ends.
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ListBox::setItemHeight(int height)
{
    m_itemHeight = height;
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(sizeFor(item(i)->text()));
}

QSize ListBox::sizeFor(const QString &line) const
{
    return QSize(fontMetrics().horizontalAdvance(line) + 2 * frameWidth() + 4, m_itemHeight);
}

void ListBox::add(const QString &line)
{
    auto *entry = new QListWidgetItem(line, this);
    entry->setSizeHint(sizeFor(line));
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
