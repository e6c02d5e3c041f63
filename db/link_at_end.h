// Appending a node to a doubly linked list that knows its first and last node.
#pragma once

template <typename Node>
void LinkAtEnd(Node*& first, Node*& last, Node* node)
{
    node->previous = last;
    node->next = nullptr;
    if (last)
        last->next = node;
    else
        first = node;
    last = node;
}
