// Inside the platform layer: the items of list boxes and combo boxes (a text and a 32-bit data
// word each) and the item messages both classes answer, under each class's own numbers.
#pragma once

#include "platform/types.h"

class QStandardItemModel;

// The message numbers of one class for the operations they share.
struct ItemMessages {
    UINT add, insert, remove, reset, count, getSelection, setSelection, getText, getTextLength,
        find, findExact, select, getData, setData;
};

// The control's side of the item messages: its items, whether it keeps them sorted, and its
// selection (-1: none), which the program sets without a notification.
struct ItemControl {
    QStandardItemModel* model = nullptr;
    bool sorted = false;
    int (*selection)(HWND control) = nullptr;
    void (*select)(HWND control, int index) = nullptr;
};

// Answers an item message of `messages` into `result` (LB_ERR for a bad index); false when
// the message is none of them.
bool HandleItemMessage(HWND control, const ItemMessages& messages, const ItemControl& items,
                       UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
