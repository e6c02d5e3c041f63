// The items of list boxes and combo boxes and the messages that add, find, read and select them.
#include "platform/list_items.h"

#include <QStandardItemModel>
#include <cstring>

#include "platform/dialog.h"
#include "platform/window.h"

namespace {

constexpr int kDataRole = Qt::UserRole + 1;

QString ItemText(const QStandardItemModel& model, int row)
{
    return model.item(row)->text();
}

// Sorted controls keep their texts in case-insensitive order; a new text goes after its equals.
int InsertItem(QStandardItemModel& model, int at, const QString& text, bool sorted)
{
    const int count = model.rowCount();
    if (sorted) {
        at = count;
        for (int row = 0; row < count; ++row)
            if (QString::compare(text, ItemText(model, row), Qt::CaseInsensitive) < 0) {
                at = row;
                break;
            }
    } else if (at < 0 || at > count) {
        at = count;
    }
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(0, kDataRole);
    model.insertRow(at, item);
    return at;
}

// The first item after `after` (-1: from the top) whose text starts with `text` (or equals it,
// when exact), case-insensitively, going round to the top; -1 when none does.
int FindItem(const QStandardItemModel& model, int after, const QString& text, bool exact)
{
    const int count = model.rowCount();
    if (count == 0)
        return -1;
    const int start = after < 0 || after >= count ? 0 : after + 1;
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        const QString item = ItemText(model, row);
        if (exact ? QString::compare(item, text, Qt::CaseInsensitive) == 0
                  : item.startsWith(text, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

int AfterIndex(WPARAM wParam)
{
    return static_cast<std::int16_t>(wParam);
}

}  // namespace

bool HandleItemMessage(HWND control, const ItemMessages& messages, const ItemControl& items,
                       UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    QStandardItemModel& model = *items.model;
    const int count = model.rowCount();
    const int index = static_cast<std::int16_t>(wParam);
    const bool valid = index >= 0 && index < count;
    const char* text = MessageText(lParam);
    const QString string = QString::fromLatin1(text ? text : "");
    result = LB_ERR;
    if (message == messages.add || message == messages.insert) {
        // A new item is not selected, nor does it move the selection off its item.
        const int selected = items.selection(control);
        if (text) {
            result = message == messages.add ? InsertItem(model, -1, string, items.sorted)
                                             : InsertItem(model, index, string, false);
            items.select(control, selected < 0 || selected < result ? selected : selected + 1);
        }
    } else if (message == messages.remove) {
        if (valid) {
            model.removeRow(index);
            result = count - 1;
        }
    } else if (message == messages.reset) {
        model.clear();
        result = 0;
    } else if (message == messages.count) {
        result = count;
    } else if (message == messages.getSelection) {
        result = items.selection(control);
    } else if (message == messages.setSelection) {
        // -1 clears the selection, and so answers LB_ERR as any index outside the list does.
        items.select(control, valid ? index : -1);
        if (valid)
            result = index;
    } else if (message == messages.getText) {
        char* buffer = MessageText(lParam);
        if (valid && buffer) {
            const QByteArray bytes = ItemText(model, index).toLatin1();
            std::memcpy(buffer, bytes.constData(), bytes.size() + 1);
            result = bytes.size();
        }
    } else if (message == messages.getTextLength) {
        if (valid)
            result = ItemText(model, index).toLatin1().size();
    } else if (message == messages.find || message == messages.findExact) {
        if (text)
            result = FindItem(model, AfterIndex(wParam), string, message == messages.findExact);
    } else if (message == messages.select) {
        if (text) {
            result = FindItem(model, AfterIndex(wParam), string, false);
            if (result >= 0)
                items.select(control, result);
        }
    } else if (message == messages.getData) {
        if (valid)
            result = model.item(index)->data(kDataRole).toInt();
    } else if (message == messages.setData) {
        if (valid) {
            model.item(index)->setData(static_cast<int>(lParam), kDataRole);
            result = 0;
        }
    } else {
        return false;
    }
    return true;
}
